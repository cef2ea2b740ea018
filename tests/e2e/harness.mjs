// Starts a Kugelwerk server of the build for one test file, on a free port, in a folder of
// its own (executable, settings file, static files, draw file), and drives Debian's Chromium.
import { spawn, execSync } from 'node:child_process';
import { before, after } from 'node:test';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const build = process.env.KUGELWERK_BUILD || path.join(root, 'build');
export const outputDir = path.join(root, 'test-output');

// Day count of a date (days since 30.12.1899).
export function dayCount(iso) {
  return Math.round((Date.parse(iso + 'T00:00:00Z') - Date.UTC(1899, 11, 30)) / 86400000);
}

// A draw file: { date: 'YYYY-MM-DD', numbers: [6], additional, superNumber, spiel77: [7],
// super6: [6] }; 255 is a value the file does not hold, as the importer writes it.
export function drawFile(draws) {
  const bytes = Buffer.alloc(32 * draws.length);
  draws.forEach((d, i) => {
    const at = 32 * i;
    bytes.writeDoubleLE(dayCount(d.date), at);
    d.numbers.forEach((n, k) => { bytes[at + 8 + k] = n; });
    bytes[at + 14] = d.additional ?? 0;
    bytes[at + 15] = d.superNumber ?? 0;
    for (let k = 0; k < 7; ++k) bytes[at + 16 + k] = (d.spiel77 ?? [1, 2, 3, 4, 5, 6, 7])[k];
    for (let k = 0; k < 6; ++k) bytes[at + 23 + k] = (d.super6 ?? [6, 5, 4, 3, 2, 1])[k];
  });
  return bytes;
}

// The demo history up to `lastDay`, made by our own tool.
export function demoHistory(lastDay) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'kugelwerk-demo-')), 'Zahlen08.dat');
  execSync(`${path.join(build, 'kugelwerk-demo-history')} ${file} ${lastDay}`);
  const bytes = fs.readFileSync(file);
  fs.rmSync(path.dirname(file), { recursive: true, force: true });
  return bytes;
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

async function waitForServer(url, child, log) {
  for (let i = 0; i < 100; ++i) {
    if (child.exitCode !== null) throw new Error('Server ended early:\n' + log());
    try {
      await fetch(url, { redirect: 'manual' });
      return;
    } catch {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  throw new Error('Server did not answer:\n' + log());
}

// `draws`: the draw file's bytes (Buffer) or null for none; `sessions`: more lines for the
// section [Sessions] of the settings file; `settings`: more sections after it; `port`: the port,
// a free one unless given (a server started again on the same port is the same site to a
// browser and its cache).
export async function startServer({ draws, sessions = '', settings = '', port: wanted }) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kugelwerk-e2e-'));
  fs.copyFileSync(path.join(build, 'kugelwerk'), path.join(dir, 'kugelwerk'));
  fs.chmodSync(path.join(dir, 'kugelwerk'), 0o755);
  fs.symlinkSync(path.join(build, 'static'), path.join(dir, 'static'));
  const port = wanted ?? await freePort();
  // Every browser of the tests comes from the same address, faster than any person.
  fs.writeFileSync(path.join(dir, 'kugelwerk.ini'),
    `[Server]\nPort=${port}\n\n[Sessions]\nNewSessionsPerMinute=0\n${sessions}\n${settings}`);
  const cwd = path.join(dir, 'work');
  fs.mkdirSync(cwd);
  if (draws) fs.writeFileSync(path.join(cwd, 'Zahlen08.dat'), draws);
  let output = '';
  const base = `http://127.0.0.1:${port}`;
  const launch = async () => {
    const started = spawn(path.join(dir, 'kugelwerk'), [], { cwd, stdio: ['ignore', 'pipe', 'pipe'] });
    started.stdout.on('data', (d) => { output += d; });
    started.stderr.on('data', (d) => { output += d; });
    await waitForServer(base + '/Kugelwerk/', started, () => output);
    return started;
  };
  const end = async (signal) => {
    const exited = new Promise((r) => child.once('exit', r));
    child.kill(signal);
    await exited;
  };
  let child = await launch();
  return {
    url: base + '/Kugelwerk/',
    base,
    port,
    log: () => output,
    // Kills the server without warning (SIGKILL) and starts it again on the same port: every
    // session is gone.
    async crashAndRestart() {
      await end('SIGKILL');
      child = await launch();
    },
    async stop() {
      await end('SIGTERM');
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

export async function launchBrowser() {
  const executablePath = execSync('command -v chromium', { shell: '/bin/bash' }).toString().trim();
  return chromium.launch({
    executablePath,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=no-user-gesture-required'],
  });
}

// Every frame reports what the Content-Security-Policy blocked to the console, where the
// browser's own reports of it land too.
const kReportViolations = `document.addEventListener('securitypolicyviolation', (e) => {
  console.error('Content Security Policy violation: ' + e.violatedDirective + ' ' + e.blockedURI);
});`;

// A page that records failed requests, console errors, policy violations and alerts.
export async function openPage(browser, url, options = {}) {
  const context = options.context ?? await browser.newContext({ viewport: { width: 940, height: 600 } });
  await context.addInitScript(kReportViolations);
  const page = await context.newPage();
  const record = { failed: [], errors: [], alerts: [], missing: [], violations: [] };
  page.on('requestfailed', (r) => record.failed.push(r.url() + ' ' + r.failure()?.errorText));
  page.on('response', (r) => { if (r.status() >= 400) record.missing.push(r.status() + ' ' + r.url()); });
  page.on('console', (m) => {
    if (m.type() === 'error') record.errors.push(m.text());
    if (m.text().includes('Content Security Policy')) record.violations.push(m.text());
  });
  page.on('pageerror', (e) => record.errors.push(String(e)));
  page.on('dialog', async (d) => { record.alerts.push(d.message()); await d.accept(); });
  if (url) await page.goto(url);
  return { page, context, record };
}

// A submitting event: `action` fires it (a click, a key), the page stays locked until the
// event's answer is applied, and this resolves once the page is free again.
export async function submitted(page, action) {
  await Promise.all([page.waitForResponse((r) => r.url().endsWith('/event')), action()]);
  await page.waitForFunction(() => !document.body.classList.contains('kw-locked'));
}

export function screenshotPath(name) {
  fs.mkdirSync(outputDir, { recursive: true });
  return path.join(outputDir, name + '.png');
}

// One server and one browser for the tests of a file; their fields are set before the first test.
export function serve(options) {
  const env = { server: null, browser: null };
  before(async () => {
    env.server = await startServer(options);
    env.browser = await launchBrowser();
  });
  after(async () => {
    await env.browser?.close();
    await env.server?.stop();
  });
  // Runs `fn` on the page in a browser context of its own (with `cookies` set before the page
  // loads, a screen of `deviceScaleFactor` pixels to a CSS pixel), and closes the context
  // whatever happens.
  env.visit = async (fn, { cookies = [], viewport, deviceScaleFactor = 1 } = {}) => {
    const context = await env.browser.newContext({
      viewport: viewport ?? { width: 940, height: 600 }, deviceScaleFactor });
    try {
      await context.addCookies(cookies);
      const { page, record } = await openPage(env.browser, env.server.url, { context });
      const result = await fn({ page, context, record });
      // Every browser test runs under the policy and must not trip it.
      if (record.violations.length) {
        throw new Error('Content Security Policy violated:\n' + record.violations.join('\n'));
      }
      return result;
    } finally {
      await context.close();
    }
  };
  return env;
}
