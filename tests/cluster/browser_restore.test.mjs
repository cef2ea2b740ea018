// A player's instance dies behind nginx (deploy/try-cluster): the next click in the browser
// brings the page back on the other instance, tips, keep marks, options and date included.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { demoHistory, findNginx, listening, sleep, startCluster } from './cluster.mjs';
import { submitted } from '../e2e/harness.mjs';
import { shownState } from '../e2e/page_state.mjs';

const kRestored = 'Ihre Sitzung war abgelaufen. Tipps und Einstellungen wurden wiederhergestellt.';

async function answered(page, action) {
  await Promise.all([page.waitForResponse((r) => r.url().endsWith('/event')), action()]);
}

test('a player whose instance died finds the page as left on the other instance',
     { skip: findNginx() ? false : 'nginx is not installed here (scripts/setup installs Debian\'s nginx)',
       timeout: 5 * 60 * 1000 },
     async () => {
  const draws = demoHistory();
  const cluster = await startCluster(2, draws.file);
  const browser = await chromium.launch({
    executablePath: execSync('command -v chromium', { shell: '/bin/bash' }).toString().trim(),
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run'],
  });
  try {
    const context = await browser.newContext({ viewport: { width: 940, height: 600 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(cluster.url);

    await submitted(page, () => page.click('#BitBtn4'));
    await submitted(page, () => page.click('#IWGrid1 tbody tr:nth-child(2) td:nth-child(1)'));
    await page.click('#IWTabControl1 > .kw-tabbar > [data-kw-tab="1"]');
    await answered(page, () => page.click('#IWImageButton6'));
    await page.click('#CheckBox15 input');
    const day = await page.getAttribute('#IWCalendar1 td.kw-day:not(.kw-other):not(.kw-selected)', 'data-date');
    await answered(page, () => page.click(`#IWCalendar1 td[data-date="${day}"]`));
    const before = await shownState(page);
    assert.equal(before.tips.length, 12);
    assert.equal(before.kept[1], true);
    assert.equal(before.boxes.CheckBox15, true);

    const node = (await context.cookies()).find((c) => c.name === 'kw_node').value;
    const dead = cluster.instances[Number(node.slice(1)) - 1];
    process.kill(dead.pid, 'SIGKILL');
    for (let i = 0; i < 200 && await listening(dead.port); ++i) await sleep(50);

    await page.click('#IWImageButton6');
    await page.locator('#Status', { hasText: kRestored }).waitFor({ state: 'attached', timeout: 30000 });
    await page.waitForLoadState('load');
    assert.deepEqual(await shownState(page), before);
    assert.notEqual((await context.cookies()).find((c) => c.name === 'kw_node').value, node);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await cluster.stop();
    draws.remove();
  }
});
