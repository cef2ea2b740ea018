// Drives deploy/try-cluster from Node: starts the cluster, and visitors that keep their cookies
// as a browser does and post events as the page's script does. Used by the cluster test and the
// cluster benchmark.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const build = process.env.KUGELWERK_BUILD || path.join(root, 'build');

export function findNginx() {
  for (const dir of [...(process.env.PATH || '').split(':'), '/usr/sbin', '/sbin']) {
    if (dir && fs.existsSync(path.join(dir, 'nginx'))) return path.join(dir, 'nginx');
  }
  return null;
}

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

export function listening(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    socket.once('connect', () => { socket.destroy(); resolve(true); });
    socket.once('error', () => resolve(false));
  });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A process that ended but was not yet reaped by its parent counts as ended.
export function alive(pid) {
  try {
    return !/^\d+ \(.*\) Z/.test(fs.readFileSync(`/proc/${pid}/stat`, 'utf8'));
  } catch {
    return false;
  }
}

// The project's demo history in a folder of its own; remove() takes both away.
export function demoHistory() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kugelwerk-cluster-'));
  const file = path.join(folder, 'Zahlen08.dat');
  execFileSync(path.join(build, 'kugelwerk-demo-history'), [file]);
  return { file, remove: () => fs.rmSync(folder, { recursive: true, force: true }) };
}

// deploy/try-cluster with its instances ({pid, port}, n1 first) and nginx's page address.
export async function startCluster(count, drawFile) {
  const port = await freePort();
  const child = spawn(path.join(root, 'deploy/try-cluster'), [String(count), String(port), drawFile],
                      { env: { ...process.env, KUGELWERK_BUILD: build }, stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (d) => { errors += d; });
  const instances = [];
  const lines = readline.createInterface({ input: child.stdout });
  const url = await new Promise((resolve, reject) => {
    lines.on('line', (line) => {
      const instance = /^instance (\d+) (\d+)$/.exec(line);
      if (instance) instances.push({ pid: Number(instance[1]), port: Number(instance[2]) });
      const ready = /^ready (\S+)$/.exec(line);
      if (ready) resolve(ready[1]);
    });
    child.once('exit', (code) => reject(new Error(`try-cluster ended (${code}):\n${errors}`)));
  });
  const exited = new Promise((r) => child.once('exit', r));
  return {
    url, instances, pid: child.pid,
    async stop() {
      child.kill('SIGTERM');
      return exited;
    },
  };
}

// One browser's view of the site: its cookies, kept as a browser keeps them.
export class Visitor {
  constructor(url) {
    this.url = url;
    this.cookies = new Map();
  }

  get node() { return this.cookies.get('kw_node'); }
  get session() { return [...this.cookies].find(([name]) => name.startsWith('kw_session_'))?.[1]; }

  async request(target, options = {}) {
    const cookie = [...this.cookies].map(([name, value]) => `${name}=${value}`).join('; ');
    const response = await fetch(new URL(target, this.url), {
      ...options, redirect: 'manual', headers: { ...options.headers, ...(cookie ? { cookie } : {}) },
    });
    for (const line of response.headers.getSetCookie()) {
      const [pair] = line.split(';');
      const eq = pair.indexOf('=');
      this.cookies.set(pair.slice(0, eq).trim(), pair.slice(eq + 1).trim());
    }
    const body = await response.text();
    // The snapshot of the page, kept as the page's script keeps it.
    const kept = /<div id="kw-snapshot"[^>]* data-snapshot="([^"]*)"/.exec(body);
    if (kept) this.snapshot = kept[1].replaceAll('&amp;', '&');
    return { status: response.status, headers: response.headers, body };
  }

  // What the page's script does on a fresh page while it keeps a snapshot.
  restore() {
    return this.request('restore', {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ snapshot: this.snapshot ?? '' }).toString(),
    });
  }

  page() { return this.request(this.url); }

  // An event as the page's script posts it; only the named inputs, so every other value comes
  // from what the server holds for this session.
  event(control, event, mode, inputs = {}) {
    return this.request('event', {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ _control: control, _event: event, _mode: mode, ...inputs }).toString(),
    });
  }
}

// The value of an option edit in a page or an answer, or undefined when it is not there.
export function valueOf(body, name) {
  const m = new RegExp(`<input[^>]*id="${name}"[^>]*value="(\\d+)"`).exec(body);
  return m ? Number(m[1]) : undefined;
}

// Runs fn over items, `width` at a time.
export async function forEachLimited(items, width, fn) {
  let next = 0;
  await Promise.all(Array.from({ length: width }, async () => {
    while (next < items.length) {
      const i = next++;
      await fn(items[i], i);
    }
  }));
}

// CPU seconds a process has used (user and system) and its resident memory in KiB, from /proc.
export function processUsage(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  const ticks = Number(fields[11]) + Number(fields[12]);
  const rss = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
  return { cpu: ticks / 100, rssKiB: rss ? Number(rss[1]) : 0 };
}

// The processes whose parent is `pid`.
export function childrenOf(pid) {
  return fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d)).map(Number).filter((p) => {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === pid;
    } catch {
      return false;
    }
  });
}
