// Tips in the browser: the number picker, keeping a tip through a generation run, and the
// hand-over to the shop with the tips kept in cookies for the next visit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory, submitted } from './harness.mjs';

// A server with a shop (the browser's requests to it are answered by the test).
const env = serve({ draws: demoHistory('2026-12-12'),
                    settings: '[Shop]\nBaseUrl=https://www.lotto-shop.example/\n' });

function tipCookies(url, tips) {
  const { hostname } = new URL(url);
  const cookie = (name, value) => ({ name, value, domain: hostname, path: '/' });
  return [cookie('Tippanzahl', String(tips.length)), cookie('Spalten', '10'),
          cookie('Tipps', tips.flat().map((n) => n + '_').join(''))];
}

async function gridTips(page) {
  return page.$$eval('#IWGrid1 tbody tr', (rows) =>
    rows.map((r) => [...r.cells].slice(1, 7).map((c) => c.textContent)));
}

test('a tip is edited with the number picker', async () => {
  const cookies = tipCookies(env.server.url, [[1, 2, 3, 4, 5, 6], [10, 20, 30, 40, 41, 49]]);
  await env.visit(async ({ page, record }) => {
    assert.deepEqual(await gridTips(page), [['1', '2', '3', '4', '5', '6'], ['10', '20', '30', '40', '41', '49']]);
    await submitted(page, () => page.click('#IWGrid1 tbody tr:nth-child(2) td:nth-child(8)'));
    assert.equal(await page.isVisible('#IWFrame31'), true);
    const ticked = await page.$$eval('#IWFrameRegion input:checked', (boxes) => boxes.map((b) => b.name));
    assert.deepEqual(ticked, ['IWCheckBox10', 'IWCheckBox20', 'IWCheckBox30', 'IWCheckBox40', 'IWCheckBox41', 'IWCheckBox49']);
    await page.uncheck('#IWCheckBox49 input');
    await page.check('#IWCheckBox7 input');
    await submitted(page, () => page.click('#OK'));
    assert.equal(await page.isVisible('#IWFrame31'), false);
    assert.deepEqual((await gridTips(page))[1], ['7', '10', '20', '30', '40', '41']);
    assert.deepEqual(record.alerts, []);
  }, { cookies });
});

test('a kept tip survives a generation run', async () => {
  // The last row is never looked at by the run (the first new tip takes its place), so the
  // kept tip stands before it.
  const cookies = tipCookies(env.server.url, [[3, 9, 17, 25, 38, 44], [1, 2, 3, 4, 5, 6]]);
  await env.visit(async ({ page }) => {
    await submitted(page, () => page.click('#IWGrid1 tbody tr:nth-child(1) td:nth-child(1)'));
    assert.match(await page.getAttribute('#IWGrid1 tbody tr:nth-child(1) td:nth-child(1)', 'style'),
                 /background-color:#FF0000/);
    await submitted(page, () => page.click('#BitBtn4'));
    const tips = await gridTips(page);
    assert.equal(tips.length, 12);
    assert.deepEqual(tips[0], ['3', '9', '17', '25', '38', '44']);
  }, { cookies });
});

test('"Tipp abgeben" goes to the shop and the tips come back in a new browser', async () => {
  const tips = [[4, 9, 17, 26, 33, 48], [2, 11, 19, 30, 41, 45]];
  const kept = await env.visit(async ({ page, context }) => {
    let shopUrl;
    await context.route('https://www.lotto-shop.example/**', (route) => {
      shopUrl = route.request().url();
      return route.fulfill({ contentType: 'text/html', body: '<p>Warenkorb</p>' });
    });
    await Promise.all([page.waitForURL(/lotto-shop/), page.click('#IWGradButton1')]);
    assert.equal(shopUrl, 'https://www.lotto-shop.example/lotto/warenkorb2.asp?Spiel=Lotto&Tipps=2' +
                          '&kasten1=4,9,17,26,33,48&kasten2=2,11,19,30,41,45');
    const cookies = Object.fromEntries((await context.cookies()).map((c) => [c.name, c]));
    assert.equal(cookies.Tippanzahl.value, '2');
    assert.equal(cookies.Tipps.value, '4_9_17_26_33_48_2_11_19_30_41_45_');
    assert.ok(cookies.Tipps.expires * 1000 > Date.now() + 300 * 86400000);
    return Object.values(cookies).filter((c) => ['Tippanzahl', 'Spalten', 'Tipps'].includes(c.name));
  }, { cookies: tipCookies(env.server.url, tips) });

  await env.visit(async ({ page }) => {
    assert.deepEqual(await gridTips(page), tips.map((t) => t.map(String)));
    const labels = await page.$$eval('#IWGrid1 tbody tr td:first-child', (cells) => cells.map((c) => c.textContent));
    assert.deepEqual(labels, ['1.', '2.']);
  }, { cookies: kept });
});
