// The tab "Systeme": a wheel over the chosen numbers, its guarantee checked here once more
// against every m-subset, at desktop and at phone width.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory } from './harness.mjs';

const env = serve({ draws: demoHistory('2026-12-12') });

function subsets(items, size, from = 0, prefix = [], out = []) {
  if (prefix.length === size) {
    out.push(prefix);
    return out;
  }
  for (let i = from; i < items.length; ++i) subsets(items, size, i + 1, [...prefix, items[i]], out);
  return out;
}

// Every m of the chosen numbers meet some tip in t numbers.
function keeps(tips, numbers, t, m) {
  return subsets(numbers, m).every((drawn) =>
    tips.some((tip) => drawn.filter((n) => tip.includes(n)).length >= t));
}

async function tipsShown(page) {
  return page.$$eval('#SystemTabelle tbody tr', (trs) =>
    trs.map((tr) => [...tr.cells].slice(1).map((c) => Number(c.textContent))));
}

async function compute(page, numbers, t, m) {
  await page.click('#IWTabControl1-tab4');
  await page.fill('#SystemZahlen', numbers);
  await page.fill('#SystemTreffer', String(t));
  await page.fill('#SystemBedingung', String(m));
  await page.click('#SystemBerechnen');
  await page.waitForFunction(() => document.querySelector('#SystemGarantie').textContent !== '');
}

test('a wheel is built, proven, shown with its price and taken into the tip grid', { timeout: 60000 }, async () => {
  await env.visit(async ({ page }) => {
    const numbers = [3, 7, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47];
    await compute(page, numbers.join(' '), 3, 3);
    await page.waitForSelector('#SystemTabelle tbody tr');
    const guarantee = await page.textContent('#SystemGarantie');
    assert.match(guarantee, /^geprüft: 3 Richtige, wenn 3 Gewinnzahlen unter Ihren 12 Zahlen sind\. 15 Tipps, 18,00 €\. Quelle: /);
    const tips = await tipsShown(page);
    assert.equal(tips.length, 15);
    for (const tip of tips) {
      assert.deepEqual(tip, [...tip].sort((a, b) => a - b));
      assert.ok(tip.every((n) => numbers.includes(n)));
    }
    assert.ok(keeps(tips, numbers, 3, 3));
    // The win table: three drawn among the chosen always give 3 Richtige.
    const firstRow = await page.$$eval('#SystemGewinne tbody tr:first-child > *', (cells) => cells.map((c) => c.textContent));
    assert.deepEqual(firstRow.slice(0, 2), ['3', '3 Richtige']);
    // The edit filled the choice, and the choice fills the edit.
    const ticked = await page.$$eval('#SystemAuswahl input:checked', (boxes) => boxes.map((b) => Number(b.name.slice(10))));
    assert.deepEqual(ticked, numbers);
    await page.click('#SystemZahl1');
    await page.waitForFunction(() => document.querySelector('#SystemZahlen').value.startsWith('1, 3,'));
    // Into the tip grid.
    await page.click('#SystemUebernehmen');
    await page.waitForFunction(() => document.querySelectorAll('#IWGrid1 tbody tr').length === 15);
    const grid = await page.$$eval('#IWGrid1 tbody tr', (trs) => trs.map((tr) => [...tr.cells].slice(1, 7).map((c) => Number(c.textContent))));
    assert.deepEqual(grid, tips);
  });
});

test('bad numbers get a German reason and no wheel', { timeout: 30000 }, async () => {
  await env.visit(async ({ page }) => {
    await compute(page, '1 2 3 4 5 6 60', 3, 6);
    assert.equal(await page.textContent('#SystemGarantie'), 'Die Zahlen müssen zwischen 1 und 49 liegen.');
    assert.equal(await page.$$eval('#SystemTabelle tbody tr', (trs) => trs.length), 0);
    assert.equal(await page.isVisible('#SystemUebernehmen'), false);
  });
});

test('on a phone the tab is one column of readable text and 44 px targets', { timeout: 60000 }, async () => {
  await env.visit(async ({ page }) => {
    const numbers = [1, 5, 9, 13, 17, 21, 25, 29, 33, 37];
    await compute(page, numbers.join(','), 4, 4);
    await page.waitForSelector('#SystemTabelle tbody tr');
    assert.match(await page.textContent('#SystemGarantie'), /^geprüft: 4 Richtige, wenn 4 Gewinnzahlen unter Ihren 10 Zahlen sind\. 20 Tipps, 24,00 €/);
    assert.ok(keeps(await tipsShown(page), numbers, 4, 4));
    const problems = await page.evaluate(() => {
      const found = [];
      if (document.documentElement.scrollWidth > innerWidth) found.push('page wider than the screen');
      for (const el of document.querySelectorAll('#IWTabControl1Page4 label.kw-check, #IWTabControl1Page4 input.kw-edit, #IWTabControl1Page4 button')) {
        const r = el.getBoundingClientRect();
        if (r.width > 1 && (r.width < 43.5 || r.height < 43.5)) found.push(`${el.id} ${Math.round(r.width)}×${Math.round(r.height)}`);
      }
      return found;
    });
    assert.deepEqual(problems, []);
  }, { viewport: { width: 390, height: 844 } });
});

test('GET /api/v1/wheel answers a wheel that this test proves, and 400 with a German text', { timeout: 60000 }, async () => {
  await env.visit(async ({ page }) => {
    const numbers = [2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44];
    const answer = await page.request.get(new URL(`/api/v1/wheel?numbers=${numbers.join(',')}&t=3&m=6`, page.url()).href);
    assert.equal(answer.status(), 200);
    assert.match(answer.headers()['content-type'], /^application\/json/);
    const wheel = await answer.json();
    assert.deepEqual([wheel.numbers, wheel.t, wheel.m, wheel.proven, wheel.coverage], [numbers, 3, 6, true, 1]);
    assert.ok(wheel.tips.length <= 16);
    assert.ok(keeps(wheel.tips, numbers, 3, 6));
    const bad = await page.request.get(new URL('/api/v1/wheel?numbers=1,2,3&t=3&m=6', page.url()).href);
    assert.equal(bad.status(), 400);
    assert.deepEqual(await bad.json(), { error: 'Bitte 7 bis 49 verschiedene Zahlen wählen.' });
  });
});
