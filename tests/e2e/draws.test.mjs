// Picking a day on the calendar shows the draw of that day (or the next one).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, drawFile } from './harness.mjs';

const env = serve({
    draws: drawFile([
      { date: '2017-09-23', numbers: [4, 11, 19, 27, 33, 45], superNumber: 7 },
      { date: '2017-09-27', numbers: [1, 2, 3, 40, 41, 42], superNumber: 5 },
      { date: '2017-09-30', numbers: [6, 16, 26, 36, 46, 49], superNumber: 0 },
    ]),
  });

test('a new page shows the last draw when today lies after it', async () => {
  await env.visit(async ({ page, record }) => {
    assert.equal(await page.getAttribute('#IWCalendar1', 'data-date'), '2017-09-30');
    assert.match(await page.getAttribute('#Zahl6', 'src'), /\/zahlen\/zahl49\.png\?v=[0-9a-f]{16}$/);
    assert.match(await page.textContent('#Label29'), /^Sa 30\.09\.17/);
    assert.match(await page.textContent('#IWGrid1 caption'), /Sa 30\.09\.2017$/);
    assert.deepEqual(record.alerts, []);
  });
});

test('picking a day between draws shows the next draw and moves the calendar to it', async () => {
  await env.visit(async ({ page }) => {
    await page.click('#IWTabControl1 [data-kw-tab="1"]');
    await page.click('#IWCalendar1 td[data-date="2017-09-24"]');
    await page.waitForSelector('#IWCalendar1[data-date="2017-09-27"]');
    assert.match(await page.textContent('#Label29'), /^Mi 27\.09\.17  /);
    const pictures = await page.$$eval('#IWRegion1 img.kw-picture', (imgs) =>
      imgs.filter((i) => !i.hidden).map((i) => i.getAttribute('src').replace(/.*\//, '').replace(/\?v=.*/, '')));
    assert.deepEqual(pictures.slice(0, 6), ['zahl1.png', 'zahl2.png', 'zahl3.png', 'zahl40.png', 'zahl41.png', 'zahl42.png']);
    assert.match(await page.textContent('#quersumme'), /Mi 27\.09\.17\s+QS: 129/);
  });
});
