// axe-core finds nothing critical or serious on any view of the page, on a desktop screen
// and on a phone; the page names what it shows only as pictures and colours.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory } from './harness.mjs';
import { axeFindings, desktop, eachView, phone, tipCookies } from './access.mjs';

const env = serve({ draws: demoHistory('2026-12-12') });

for (const [screen, viewport] of [['desktop', desktop], ['phone', phone]]) {
  test(`axe finds no critical or serious issue on any view (${screen})`, async () => {
    // The first tip hits the shown draw, so hit cells are among what axe looks at.
    const cookies = tipCookies(env.server.url, [[5, 7, 24, 28, 34, 40], [1, 2, 3, 4, 5, 6]]);
    await env.visit(async ({ page }) => {
      const findings = [];
      await eachView(page, async (view) => {
        for (const line of await axeFindings(page)) findings.push(`${view}: ${line}`);
      });
      assert.deepEqual(findings, []);
    }, { cookies, viewport });
  });
}

test('the page has one h1, a main landmark and names for the draw, the frame and the chart data', async () => {
  await env.visit(async ({ page }) => {
    assert.equal(await page.locator('h1').count(), 1);
    assert.equal(await page.locator('main').count(), 1);
    assert.ok(await page.getAttribute('#IWURLWindow1', 'title'));
    const balls = await page.$$eval('#IWRegion1 img.kw-picture:not([hidden])', (imgs) => imgs.map((i) => i.alt));
    assert.ok(balls.every((alt) => /^\d+$/.test(alt)), balls.join());
    assert.match(await page.textContent('#Ziehungssatz'),
                 new RegExp(`^Ziehung vom \\w\\w \\d\\d\\.\\d\\d\\.\\d\\d: ${balls.slice(0, 6).join(', ')}, Superzahl ${balls[6]}$`));
    await page.click('#IWTabControl1-tab2');
    await page.waitForSelector('#IWImage1 img');
    assert.deepEqual(await page.$$eval('#IWImage1-data thead th', (th) => th.map((h) => h.textContent)), ['Wert', 'Anzahl']);
  });
});
