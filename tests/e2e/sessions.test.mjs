// The ceiling of live sessions: when a new visitor needs the place of an idle session, that
// session ends, and its owner's next click brings the page back from the snapshot the browser
// kept, with a note, as after a timeout.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, drawFile } from './harness.mjs';

const env = serve({
  draws: drawFile([
    { date: '2017-09-23', numbers: [4, 11, 19, 27, 33, 45], superNumber: 7 },
    { date: '2017-09-27', numbers: [1, 2, 3, 40, 41, 42], superNumber: 5 },
    { date: '2017-09-30', numbers: [6, 16, 26, 36, 46, 49], superNumber: 0 },
  ]),
  sessions: 'MaxSessions=1\n',
});

test('a session that gave way under the ceiling comes back on its next click', async () => {
  await env.visit(async ({ page, record }) => {
    await page.click('#IWImageButton1');
    await page.waitForSelector('#IWCalendar1[data-date="2017-09-27"]', { state: 'attached' });
    await page.evaluate(() => { window.kwBeforeEviction = true; });

    // Another visitor takes the only place; this session is idle, so it gives way.
    const other = await fetch(env.server.url);
    assert.equal(other.status, 200);

    // The click loads the page anew. Out of sight, that page notes that nothing could be
    // restored ("konnten nicht wiederhergestellt werden") while its script hands the snapshot
    // over and loads the restored page, which notes that it was.
    await page.click('#IWImageButton1');
    await page.locator('#Status', { hasText: 'wurden wiederhergestellt' }).waitFor({ timeout: 20000 });
    await page.waitForLoadState('load');
    assert.equal(await page.evaluate(() => window.kwBeforeEviction), undefined, 'page reloaded');
    assert.equal(await page.getAttribute('#IWCalendar1', 'data-date'), '2017-09-27');

    // The new session works like any other.
    await page.click('#IWImageButton1');
    await page.waitForSelector('#IWCalendar1[data-date="2017-09-23"]', { state: 'attached' });
    assert.deepEqual(record.errors, []);
    assert.deepEqual(record.alerts, []);
    assert.deepEqual(record.missing, []);
  });
});

test('while the snapshot is handed over the new page stays out of sight; if that fails, it shows with its note',
     async () => {
  await env.visit(async ({ page, record }) => {
    await page.click('#IWImageButton1');
    await page.waitForSelector('#IWCalendar1[data-date="2017-09-27"]', { state: 'attached' });
    const other = await fetch(env.server.url);
    assert.equal(other.status, 200);

    // The restore is held until the page has been looked at, then fails as without a network.
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    let handedOver;
    const restoring = new Promise((resolve) => { handedOver = resolve; });
    await page.route('**/restore', async (route) => {
      handedOver();
      await released;
      await route.abort();
    });
    await page.click('#IWImageButton1');
    await restoring;
    const shown = () => page.evaluate(() =>
      getComputedStyle(document.getElementById('kw-form')).visibility);
    assert.equal(await shown(), 'hidden');
    release();
    await page.waitForFunction(() => !document.body.classList.contains('kw-locked'));
    assert.equal(await shown(), 'visible');
    assert.match(await page.textContent('#Status'), /konnten nicht wiederhergestellt werden/);
    assert.deepEqual(record.alerts, []);
  });
});
