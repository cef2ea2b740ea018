// The page on a phone (390 × 844): one column at its real size, text of 14 px and more,
// every control a finger hits at least 44 × 44 px, nothing wider than the screen but the
// tip grid, which scrolls inside itself.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory } from './harness.mjs';
import { eachView, phone, tipCookies } from './access.mjs';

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
