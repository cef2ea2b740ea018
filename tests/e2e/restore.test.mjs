// Nothing a player set up is lost with the session: after the server is killed and started
// again, the next click brings the page back as the player left it, with a note. A snapshot
// that breaks the page's rules is refused, and a browser without cookies or without
// JavaScript is told what the page needs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serve, demoHistory, submitted } from './harness.mjs';
import { shownState } from './page_state.mjs';

const env = serve({ draws: demoHistory('2026-12-12') });

const kRestored = 'Ihre Sitzung war abgelaufen. Tipps und Einstellungen wurden wiederhergestellt.';

async function showTab(page, index) {
  await page.click(`#IWTabControl1 > .kw-tabbar > [data-kw-tab="${index}"]`);
}

// Waits for the async answer that an action brings.
async function answered(page, action) {
  await Promise.all([page.waitForResponse((r) => r.url().endsWith('/event')), action()]);
}

async function pickDay(page, calendar, date) {
  const day = date ?? await page.getAttribute(
    `#${calendar} td.kw-day:not(.kw-other):not(.kw-selected)`, 'data-date');
  await answered(page, () => page.click(`#${calendar} td[data-date="${day}"]`));
}

async function showOptionTab(page, index) {
  await page.click(`#IWTabControl2 > .kw-tabbar > [data-kw-tab="${index}"]`);
}

test('after kill -9 and a restart the next click brings back tips, marks, options and dates',
     { timeout: 120000 }, async () => {
  await env.visit(async ({ page, record }) => {
    await showTab(page, 1);
    await page.fill('#Startwert', '4711');
    await answered(page, () => page.press('#Startwert', 'Enter'));
    await showTab(page, 0);
    await submitted(page, () => page.click('#BitBtn4'));
    assert.equal((await shownState(page)).tips.length, 12);
    for (const row of [1, 2]) {
      await submitted(page, () => page.click(`#IWGrid1 tbody tr:nth-child(${row}) td:nth-child(1)`));
    }
    // The third tip gets a number of the player's choice in place of its last.
    await submitted(page, () => page.click('#IWGrid1 tbody tr:nth-child(3) td:nth-child(8)'));
    const ticked = await page.$$eval('#IWFrameRegion input:checked', (boxes) => boxes.map((b) => b.name));
    const free = await page.$eval('#IWFrameRegion', (region) =>
      region.querySelector('input:not(:checked)').name);
    await page.uncheck(`#${ticked[5]} input`);
    await page.check(`#${free} input`);
    await submitted(page, () => page.click('#OK'));

    // Three options, both dates, and the options' tab of the statistics.
    await showTab(page, 1);
    await answered(page, () => page.click('#IWImageButton6'));
    await page.click('#CheckBox15 input');
    await pickDay(page, 'IWCalendar2');
    await pickDay(page, 'IWCalendar1', '2026-12-02');
    await showOptionTab(page, 3);
    await page.fill('#UpDown14', '25');
    await answered(page, () => page.press('#UpDown14', 'Enter'));
    await showTab(page, 3);
    await page.fill('#Superzahl', '7');
    await answered(page, () => page.press('#Superzahl', 'Enter'));
    const before = await shownState(page);
    assert.deepEqual(before.kept.slice(0, 3), [true, true, false]);
    assert.equal(before.edits.Superzahl, '7');
    assert.equal(before.edits.Startwert, '4711');
    assert.equal(before.edits.Updown7, '51');
    assert.equal(before.edits.UpDown14, '25');
    assert.equal(before.boxes.CheckBox15, true);
    assert.ok(before.tips[2].split(' ').includes(free.replace('IWCheckBox', '')));

    await env.server.crashAndRestart();

    await showTab(page, 1);
    await page.click('#IWImageButton18');
    // The note stands in the status line of the tip tab, wherever the player was.
    await page.locator('#Status', { hasText: kRestored }).waitFor({ state: 'attached', timeout: 30000 });
    await page.waitForLoadState('load');
    assert.deepEqual(await shownState(page), before);
    assert.deepEqual(record.errors, []);
    assert.deepEqual(record.alerts, []);
  });
});

test('the snapshot the browser keeps is the server\'s, though most answers bring none',
     { timeout: 60000 }, async () => {
  await env.visit(async ({ page, record }) => {
    await showTab(page, 1);
    await answered(page, () => page.click('#IWImageButton6'));
    await page.click('#CheckBox15 input');
    await pickDay(page, 'IWCalendar2');
    // Arrows after the first event: the page shows what they change, so no snapshot comes.
    for (let click = 0; click < 3; ++click) {
      const [response] = await Promise.all([
        page.waitForResponse((r) => r.url().endsWith('/event')),
        page.click('#IWImageButton6'),
      ]);
      assert.doesNotMatch(await response.text(), /kw-snapshot/);
    }
    await page.waitForFunction(() => document.querySelector('#Updown7').value === '54');
    const kept = await page.evaluate(() => localStorage.getItem('kw-snapshot'));
    assert.match(kept, /Updown7=54&.*CheckBox15=1/);
    // The page loaded anew brings the server's own snapshot of the same session.
    await page.reload();
    await page.waitForLoadState('load');
    assert.equal(await page.getAttribute('#kw-snapshot', 'data-snapshot'), kept);
    assert.deepEqual(record.errors, []);
  });
});

test('a tampered or oversized snapshot changes nothing and is refused with the note',
     { timeout: 60000 }, async () => {
  const tamperings = [
    (s) => s.replace(/_tips=[^&]*/, '_tips=1-1-2-3-4-5'),
    (s) => s.replace('Updown7=51', 'Updown7=500'),
    (s) => s + '&Startwert=' + '1'.repeat(9000),
  ];
  for (const tamper of tamperings) {
    await env.visit(async ({ page, context }) => {
      const fresh = await shownState(page);
      await showTab(page, 1);
      await answered(page, () => page.click('#IWImageButton6'));
      const kept = await page.evaluate(() => localStorage.getItem('kw-snapshot'));
      assert.match(kept, /Updown7=51/);
      const tampered = tamper(kept);
      await page.evaluate((s) => localStorage.setItem('kw-snapshot', s), tampered);
      // The session is gone as after an eviction.
      await context.clearCookies();
      await page.reload();
      await page.locator('#Status', { hasText: 'ungültig' }).waitFor({ state: 'attached', timeout: 20000 });
      await page.waitForLoadState('load');
      assert.deepEqual(await shownState(page), fresh);
      assert.notEqual(await page.evaluate(() => localStorage.getItem('kw-snapshot')), tampered);
    });
  }
});

// A browser whose profile blocks `setting` ('javascript' or 'cookies') for every site, as the
// browser's own setting does; `fn` gets its page and the errors its scripts throw.
async function withBlocked(setting, fn) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kugelwerk-blocked-'));
  fs.mkdirSync(path.join(profile, 'Default'));
  fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
    JSON.stringify({ profile: { default_content_setting_values: { [setting]: 2 } } }));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: execSync('command -v chromium', { shell: '/bin/bash' }).toString().trim(),
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run'],
  });
  try {
    const page = context.pages()[0] ?? await context.newPage();
    const errors = [];
    // Script errors only: without a cookie the session's chart pictures are not found.
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(env.server.url);
    await fn(page, errors);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

test('without JavaScript the page says in German that it needs it', { timeout: 60000 }, async () => {
  await withBlocked('javascript', async (page) => {
    const note = page.locator('noscript, p.kw-note', { hasText: 'Diese Seite braucht JavaScript.' });
    await note.first().waitFor({ state: 'visible', timeout: 10000 });
  });
});

test('with cookies blocked the page says in German that it needs a session cookie, without a script error',
     { timeout: 60000 }, async () => {
  await withBlocked('cookies', async (page, errors) => {
    assert.equal(await page.evaluate(() => { document.cookie = 'a=1'; return document.cookie; }), '');
    const note = page.locator('#kw-cookie-note');
    await note.waitFor({ state: 'visible', timeout: 10000 });
    assert.match(await note.textContent(), /braucht ein Sitzungs-Cookie/);
    // A click finds no session and loads the page again, which says the same.
    await Promise.all([page.waitForEvent('load'), page.click('#IWImageButton1')]);
    await note.waitFor({ state: 'visible', timeout: 10000 });
    assert.deepEqual(errors, []);
  });
});
