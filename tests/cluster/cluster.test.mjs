// Two instances behind nginx on loopback (deploy/try-cluster): every session stays on the
// instance that holds it, and when an instance dies its players' next click brings their pages
// back on the other instance, from the snapshots their browsers kept.
// Plain HTTP with form posts, as the page's script sends them; no browser needed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import {
  alive, demoHistory, findNginx, forEachLimited, listening, sleep, startCluster, valueOf, Visitor,
} from './cluster.mjs';

// Two option steppers of 1..75, their arrows and their state as this test expects it.
const arrows = [
  { button: 'IWImageButton18', edit: 'UpDown14', step: +1 },
  { button: 'IWImageButton17', edit: 'UpDown14', step: -1 },
  { button: 'IWImageButton16', edit: 'updown12', step: +1 },
  { button: 'IWImageButton15', edit: 'updown12', step: -1 },
];

// Sets a session's two steppers to values no other session has.
async function setOwnState(visitor, i) {
  visitor.expected = { UpDown14: 10 + (i % 50), updown12: 10 + Math.floor(i / 50) };
  for (const [edit, value] of Object.entries(visitor.expected)) {
    const before = visitor.node;
    const answer = await visitor.event(edit, 'change', 'async', { [edit]: String(value) });
    assert.equal(answer.status, 200);
    assert.equal(answer.headers.get('hx-refresh'), null, `session ${i} lost on ${before}`);
    assert.equal(visitor.node, before);
    // The answer carries the edit only where the server changed what was typed.
    assert.equal(valueOf(answer.body, edit) ?? value, value);
  }
}

// One arrow click, chosen by the session and the round; the answer must carry the value that
// follows from this session's own state, which the click does not post.
async function clickOwnArrow(visitor, i, round) {
  const arrow = arrows[(i * 7 + round * 3) % arrows.length];
  const before = visitor.node;
  const answer = await visitor.event(arrow.button, 'click', 'async');
  visitor.expected[arrow.edit] += arrow.step;
  assert.equal(answer.status, 200, answer.body);
  assert.equal(answer.headers.get('hx-refresh'), null, `session ${i} lost on ${before}`);
  assert.equal(visitor.node, before);
  assert.equal(valueOf(answer.body, arrow.edit), visitor.expected[arrow.edit], `session ${i}`);
}

async function assertPageShowsOwnState(visitor, i) {
  const page = await visitor.page();
  assert.equal(page.status, 200);
  for (const [edit, value] of Object.entries(visitor.expected)) {
    assert.equal(valueOf(page.body, edit), value, `session ${i}, ${edit}`);
  }
}

// Waits up to 10 s for `condition`.
async function until(condition, failure) {
  for (let i = 0; i < 200; ++i) {
    if (await condition()) return;
    await sleep(50);
  }
  throw new Error(failure);
}

const nginx = findNginx();

test('sessions stay on their instance, and a dead instance\'s sessions come back on the other',
     { skip: nginx ? false : 'nginx is not installed here (scripts/setup installs Debian\'s nginx)',
       timeout: 10 * 60 * 1000 },
     async () => {
  const draws = demoHistory();
  const cluster = await startCluster(2, draws.file);
  let revived = null;
  try {
    assert.equal(cluster.instances.length, 2);
    const [n1] = cluster.instances;

    // 200 sessions, spread over both instances by nginx, each with a state of its own.
    const visitors = Array.from({ length: 200 }, () => new Visitor(cluster.url));
    await forEachLimited(visitors, 16, async (visitor, i) => {
      const page = await visitor.page();
      assert.equal(page.status, 200);
      assert.ok(visitor.session, 'session cookie');
      assert.match(visitor.node ?? '', /^n[12]$/);
      await setOwnState(visitor, i);
    });
    const on = (node) => visitors.filter((v) => v.node === node);
    assert.ok(on('n1').length >= 50 && on('n2').length >= 50,
              `spread: ${on('n1').length} on n1, ${on('n2').length} on n2`);

    // Events from all sessions at once: each answer carries that session's own next value.
    for (let round = 0; round < 4; ++round) {
      await forEachLimited(visitors, 16, (visitor, i) => clickOwnArrow(visitor, i, round));
    }
    await forEachLimited(visitors, 16, assertPageShowsOwnState);

    // n1 dies. Its sessions' next request reaches n2, which answers them as any unknown session:
    // an event, async or submitted, reloads the page, a page load is fresh,
    // and the fresh page takes the snapshot the browser kept.
    const exe = fs.readlinkSync(`/proc/${n1.pid}/exe`);
    const cwd = fs.readlinkSync(`/proc/${n1.pid}/cwd`);
    process.kill(n1.pid, 'SIGKILL');
    await until(async () => !(await listening(n1.port)), 'n1 still listens after SIGKILL');
    const lost = on('n1');
    const kept = on('n2');
    const kinds = ['async', 'submit', 'page'];
    await forEachLimited(lost, 16, async (visitor, k) => {
      const kind = kinds[k % kinds.length];
      const oldSession = visitor.session;
      if (kind === 'async') {
        const answer = await visitor.event('IWImageButton18', 'click', 'async');
        assert.equal(answer.status, 200);
        assert.equal(answer.headers.get('hx-refresh'), 'true');
      } else if (kind === 'submit') {
        const answer = await visitor.event('IWImageButton18', 'click', 'submit');
        assert.equal(answer.status, 200);
        assert.equal(answer.headers.get('hx-refresh'), 'true');
      }
      // What the browser does next: load the page, which n2 starts afresh, hand it the
      // snapshot, load the page it restored, and go on from the state the player left.
      const fresh = await visitor.page();
      assert.equal(fresh.status, 200);
      assert.equal(visitor.node, 'n2');
      assert.notEqual(visitor.session, oldSession);
      assert.equal(valueOf(fresh.body, 'UpDown14'), 30);
      const restore = await visitor.restore();
      assert.equal(restore.status, 200);
      assert.equal(restore.body, 'wiederhergestellt');
      const page = await visitor.page();
      assert.equal(visitor.node, 'n2');
      assert.match(page.body, /Tipps und Einstellungen wurden wiederhergestellt\./);
      for (const [edit, value] of Object.entries(visitor.expected)) {
        assert.equal(valueOf(page.body, edit), value, `lost session ${k}, ${edit}`);
      }
      await clickOwnArrow(visitor, k, 0);
    });
    // n2's sessions notice nothing.
    for (let round = 4; round < 6; ++round) {
      await forEachLimited(kept, 16, (visitor, i) => clickOwnArrow(visitor, i, round));
    }
    await forEachLimited(kept, 16, assertPageShowsOwnState);

    // While n1 is out, new visitors all land on n2.
    const newcomers = Array.from({ length: 10 }, () => new Visitor(cluster.url));
    for (const visitor of newcomers) {
      assert.equal((await visitor.page()).status, 200);
      assert.equal(visitor.node, 'n2');
    }

    // n1 comes back on its port; after nginx's fail_timeout it gets new visitors again.
    revived = spawn(exe, [], { cwd, stdio: 'ignore' });
    await until(() => listening(n1.port), 'n1 does not come back on its port');
    let back = false;
    for (let attempt = 0; attempt < 120 && !back; ++attempt) {
      const visitor = new Visitor(cluster.url);
      assert.equal((await visitor.page()).status, 200);
      back = visitor.node === 'n1';
      if (!back) await sleep(250);
    }
    assert.ok(back, 'n1 never got new visitors again');
  } finally {
    if (revived) {
      revived.kill('SIGTERM');
      await new Promise((r) => (revived.exitCode !== null ? r() : revived.once('exit', r)));
    }
    await cluster.stop();
    draws.remove();
  }
  // try-cluster stops all it started.
  for (const { pid } of cluster.instances) assert.ok(!alive(pid), `instance ${pid} still runs`);
  assert.ok(!(await listening(new URL(cluster.url).port)), 'nginx still listens');
});
