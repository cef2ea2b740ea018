// The page on a phone (390 × 844): one column at its real size, text of 14 px and more,
// every control a finger hits at least 44 × 44 px, nothing wider than the screen but the
// tip grid, which scrolls inside itself.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory } from './harness.mjs';
import { desktop, eachView, phone, tipCookies } from './access.mjs';

const env = serve({ draws: demoHistory('2026-12-12') });

// What falls short on the shown part of the page: text under 14 px, touch targets under
// 44 × 44 px, and anything that makes the page wider than the screen.
function shortfalls() {
  const shown = (el) => {
    const r = el.getBoundingClientRect();
    return r.width > 1 && r.height > 1 && getComputedStyle(el).visibility !== 'hidden';
  };
  const name = (el) => el.id || `${el.tagName.toLowerCase()}.${el.className} in #${el.closest('[id]')?.id}`;
  const found = [];
  for (const el of document.querySelectorAll('#kw-form *')) {
    if (!shown(el)) continue;
    const text = [...el.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
    const size = parseFloat(getComputedStyle(el).fontSize);
    if (text && size < 14) found.push(`text ${size}px: ${name(el)}`);
  }
  const targets = 'button, [role=button], [role=tab], input.kw-edit, label.kw-check, td.kw-day, select';
  for (const el of document.querySelectorAll(targets)) {
    if (!shown(el)) continue;
    const r = el.getBoundingClientRect();
    if (r.width < 43.5 || r.height < 43.5) {
      found.push(`target ${Math.round(r.width)}×${Math.round(r.height)}: ${name(el)}`);
    }
  }
  if (document.documentElement.scrollWidth > innerWidth) {
    found.push(`page ${document.documentElement.scrollWidth}px wide`);
  }
  return found;
}

test('on a phone every view has readable text and touch targets of 44 × 44 px', async () => {
  const cookies = tipCookies(env.server.url, [[5, 7, 24, 28, 34, 40], [1, 2, 3, 4, 5, 6]]);
  await env.visit(async ({ page }) => {
    const found = [];
    await eachView(page, async (view) => {
      for (const line of await page.evaluate(shortfalls)) found.push(`${view}: ${line}`);
    });
    assert.deepEqual(found, []);
    // The picker's 49 boxes stand in seven rows of seven inside the screen.
    const boxes = await page.$$eval('#IWFrameRegion label.kw-check', (labels) =>
      labels.map((l) => l.getBoundingClientRect()).map((r) => ({ top: Math.round(r.top), right: r.right })));
    assert.equal(new Set(boxes.map((b) => b.top)).size, 7);
    assert.ok(boxes.every((b) => b.right <= 390), 'picker wider than the screen');
  }, { cookies, viewport: phone });
});

test('on a phone the page is not scaled, and on a desktop it keeps its designed size', async () => {
  await env.visit(async ({ page }) => {
    assert.equal(await page.evaluate(() => document.getElementById('kw-form').style.zoom), '');
    assert.ok((await page.$eval('#IWGrid1', (g) => g.getBoundingClientRect().width)) <= 390);
  }, { viewport: phone });
  await env.visit(async ({ page }) => {
    const box = await page.$eval('#IWGrid1', (g) => g.getBoundingClientRect().toJSON());
    assert.deepEqual([box.width, box.height > 0], [763, true]);
  });
});

test('on a phone every column of the tip grid and every best draw of the balance are in view', async () => {
  const tips = [[5, 7, 24, 28, 34, 40], [1, 2, 3, 4, 5, 6], [10, 20, 30, 40, 45, 49]];
  await env.visit(async ({ page }) => {
    const outside = (selector) => page.$$eval(selector, (els) => els
      .map((el) => ({ text: el.textContent.trim(), box: el.getBoundingClientRect() }))
      .filter(({ box }) => box.left < 0 || box.right > document.documentElement.clientWidth + 0.5)
      .map(({ text, box }) => `${text}: ${Math.round(box.left)}–${Math.round(box.right)}`));
    assert.deepEqual(await outside('#IWGrid1 th, #IWGrid1 td'), []);
    assert.equal(await page.$$eval('#IWGrid1 tbody tr:first-child td', (tds) => tds.length), 10);

    await page.click('#IWTabControl1-tab3');
    await page.waitForSelector('#Bilanz tbody tr');
    const best = '#Bilanz tbody td:last-child';
    assert.equal(await page.$$eval(best, (tds) => tds.length), tips.length + 1);
    assert.deepEqual(await outside(best), []);
    assert.deepEqual(await outside('#BilanzKlassen tbody td:not(.kw-zero)'), []);
    // A card names each result it shows; counts of 0 are left out.
    assert.equal(await page.$$eval('#Bilanz td.kw-zero', (tds) => tds.every((td) => td.getClientRects().length === 0)), true);
  }, { cookies: tipCookies(env.server.url, tips), viewport: phone });
});

test('on a desktop the balance tab shows every row of both tables, each text inside its cell', async () => {
  const tips = Array.from({ length: 14 }, (_, i) => [1, 2, 3, 4, 5, 6].map((n) => n + 3 * i));
  await env.visit(async ({ page }) => {
    await page.click('#IWTabControl1-tab3');
    await page.waitForSelector('#Bilanz tbody tr');
    const cut = await page.evaluate(() => {
      const frame = document.getElementById('kw-form').getBoundingClientRect();
      const found = [];
      for (const row of document.querySelectorAll('#BilanzTabellen tbody tr')) {
        if (row.getBoundingClientRect().bottom > frame.bottom + 0.5) found.push(`below the page: ${row.textContent}`);
      }
      for (const cell of document.querySelectorAll('#BilanzTabellen td, #BilanzTabellen th')) {
        if (cell.scrollWidth > cell.clientWidth + 1) found.push(`out of its cell: ${cell.textContent}`);
      }
      return found;
    });
    assert.deepEqual(cut, []);
    assert.equal(await page.$$eval('#BilanzKlassen tbody tr', (rows) => rows.length), tips.length + 1);
  }, { cookies: tipCookies(env.server.url, tips), viewport: desktop });
});
