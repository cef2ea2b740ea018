// "Tipps erzeugen" in the browser: twelve sorted tips, checked against the shown draw.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory, submitted } from './harness.mjs';

const env = serve({ draws: demoHistory('2026-12-12') });

test('"Tipps erzeugen" fills the grid with twelve checked tips', async () => {
  await env.visit(async ({ page, record }) => {
    await submitted(page, () => page.click('#BitBtn4'));
    assert.match(await page.textContent('#Status'), /^12 Tipps wurden neu berechnet, Startwert \d+$/);
    const drawn = await page.$$eval('#Zahl1, #Zahl2, #Zahl3, #Zahl4, #Zahl5, #Zahl6',
      (imgs) => imgs.map((i) => Number(i.getAttribute('src').match(/zahl(\d+)\.png(\?v=[0-9a-f]+)?$/)[1])));
    const rows = await page.$$eval('#IWGrid1 tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => ({
      text: c.textContent, background: c.style.backgroundColor }))));
    assert.equal(rows.length, 12);
    rows.forEach((cells, r) => {
      const numbers = cells.slice(1, 7).map((c) => Number(c.text));
      assert.ok(numbers.every((n, i) => Number.isInteger(n) && n >= 1 && n <= 49 && (i === 0 || n > numbers[i - 1])),
                JSON.stringify(numbers));
      assert.equal(cells[0].text, `${r + 1}.`);
      assert.equal(Number(cells[9].text), numbers.reduce((a, b) => a + b));
      const hits = numbers.filter((n) => drawn.includes(n)).length;
      assert.equal(Number(cells[8].text), hits);
      numbers.forEach((n, i) => assert.equal(cells[i + 1].background === 'rgb(0, 255, 0)', drawn.includes(n)));
    });
    assert.equal(await page.isChecked('#CheckBox8 input'), true);
    assert.deepEqual(record.errors, []);
  });
});

test('"Tipps erzeugen" locks the page until its answer, which brings what changed, is in', async () => {
  await env.visit(async ({ page, record }) => {
    await page.evaluate(() => { window.kwSamePage = true; });
    let events = 0;
    page.on('request', (r) => { if (r.url().endsWith('/event')) events += 1; });
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/Kugelwerk/event', async (route) => { await held; await route.continue(); });
    const answer = page.waitForResponse((r) => r.url().endsWith('/event'));
    await page.click('#BitBtn4');
    assert.equal(await page.evaluate(() => document.body.classList.contains('kw-locked')), true);
    assert.equal(await page.isVisible('#kw-busy'), true);
    // A click while the page is locked sends nothing.
    await page.click('#IWImageButton1', { force: true });
    release();
    const body = await (await answer).text();
    assert.doesNotMatch(body, /<html/);
    assert.match(body, /id="IWGrid1"[^>]* hx-swap-oob="true"/);
    await page.waitForFunction(() => !document.body.classList.contains('kw-locked'));
    assert.equal(await page.locator('#IWGrid1 tbody tr').count(), 12);
    assert.equal(await page.evaluate(() => window.kwSamePage), true, 'the page was loaded anew');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'BitBtn4');
    assert.equal(events, 1);
    assert.deepEqual(record.errors, []);
  });
});
