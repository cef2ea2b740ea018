// What one session and one event cost an instance behind nginx: the figures of the capacity plan
// in deploy/README.md. Two instances of the build and nginx on loopback (deploy/try-cluster),
// driven as browsers drive them (gzip, cookies, form posts). Counts CPU time and resident memory
// from /proc, not wall time, so that other work on this shared machine changes them little, and
// prints each figure also as a ratio to an arrow click measured in the same run.
//
//   KUGELWERK_BUILD=build node bench/cluster.mjs [SESSIONS]
import {
  childrenOf, demoHistory, findNginx, forEachLimited, processUsage, startCluster, Visitor,
} from '../tests/cluster/cluster.mjs';

const sessions = Number(process.argv[2] || 600);
const clicksPerSession = 5;
const generations = 100;

if (!findNginx()) {
  console.log('bench cluster: skipped, nginx is not installed (scripts/setup installs it)');
  process.exit(0);
}

const draws = demoHistory();
const cluster = await startCluster(2, draws.file);
try {
  const instancePids = cluster.instances.map((i) => i.pid);
  const nginxPids = childrenOf(cluster.pid).flatMap((master) => [master, ...childrenOf(master)])
    .filter((pid) => !instancePids.includes(pid));
  const usage = () => {
    const of = (pids) => pids.map(processUsage).reduce(
      (a, b) => ({ cpu: a.cpu + b.cpu, rssKiB: a.rssKiB + b.rssKiB }), { cpu: 0, rssKiB: 0 });
    return { instances: of(instancePids), nginx: of(nginxPids) };
  };
  // Runs `work`, which makes `requests` requests, and gives CPU seconds and KiB per request.
  const measure = async (requests, work) => {
    const before = usage();
    const started = Date.now();
    await work();
    const seconds = (Date.now() - started) / 1000;
    const after = usage();
    return {
      cpu: (after.instances.cpu - before.instances.cpu) / requests,
      nginxCpu: (after.nginx.cpu - before.nginx.cpu) / requests,
      rssKiB: (after.instances.rssKiB - before.instances.rssKiB) / requests,
      perSecond: requests / seconds,
    };
  };
  const expectStatus = (answer, status) => {
    if (answer.status !== status) throw new Error(`answer ${answer.status}: ${answer.body.slice(0, 200)}`);
  };

  const visitors = Array.from({ length: sessions }, () => new Visitor(cluster.url));
  const idle = usage();
  const newSession = await measure(sessions, () => forEachLimited(visitors, 16, async (v) => {
    expectStatus(await v.page(), 200);
  }));
  const arrow = await measure(sessions * clicksPerSession, async () => {
    for (let k = 0; k < clicksPerSession; ++k) {
      await forEachLimited(visitors, 16, async (v) => {
        expectStatus(await v.event(k % 2 ? 'IWImageButton17' : 'IWImageButton18', 'click', 'async'), 200);
      });
    }
  });
  // "Tipps erzeugen" with the options as they stand for a new visitor: the whole page answers.
  const generation = await measure(generations, () => forEachLimited(
    visitors.slice(0, generations), 4, async (v) => {
      expectStatus(await v.event('BitBtn4', 'click', 'submit'), 200);
    }));
  const live = usage();

  const ms = (s) => (s * 1000).toFixed(3).padStart(9);
  const ratio = (s) => (s / arrow.cpu).toFixed(1).padStart(7);
  console.log(`bench cluster: 2 instances behind nginx, ${sessions} sessions, demo history`);
  console.log('                          CPU ms/request  ratio to arrow  nginx CPU ms  requests/s');
  for (const [name, m] of [['arrow click (baseline)', arrow], ['new session (page load)', newSession],
                           ['tip generation (submit)', generation]]) {
    console.log(`${name.padEnd(26)}${ms(m.cpu)}       ${ratio(m.cpu)}       ${ms(m.nginxCpu)}   ${m.perSecond.toFixed(0).padStart(6)}`);
  }
  console.log(`resident memory per new session: ${newSession.rssKiB.toFixed(0)} KiB` +
              ` (instances: ${(idle.instances.rssKiB / 1024).toFixed(0)} MiB idle,` +
              ` ${(live.instances.rssKiB / 1024).toFixed(0)} MiB with the sessions)`);
  console.log(`nginx per request: ${ratio(arrow.nginxCpu)} arrow clicks of CPU`);
} finally {
  await cluster.stop();
  draws.remove();
}
