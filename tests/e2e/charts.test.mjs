// The chart buttons draw their chart as a fresh 956 x 546 picture.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory } from './harness.mjs';

const env = serve({ draws: demoHistory('2017-09-30') });

async function chart(page) {
  return page.$eval('#IWImage1 img', (img) => ({
    src: img.getAttribute('src'), alt: img.alt, width: img.naturalWidth, height: img.naturalHeight,
    points: document.querySelectorAll('#IWImage1-data tbody tr').length,
  }));
}

test('each chart button shows its chart', async () => {
  await env.visit(async ({ page, record }) => {
    await page.click('#IWTabControl1 [data-kw-tab="2"]');
    await page.waitForFunction(() => document.querySelector('#IWImage1 img')?.naturalWidth > 0);
    let before = await chart(page);
    assert.match(before.alt, /^Ziehungsverteilung {5}Ziehungen: \d+ {4}Quersumme: \d+$/);
    const expected = [
      ['#IWGradButton4', /^Quersummenverteilung {6}Ziehungen: /],
      ['#IWGradButton2', /^Ausstehende Zahlen$/],
      ['#IWGradButton5', /^Ziehungen: \d+ {5}Anzahl der Paare: \d+$/],
      ['#Dreier', /^Bei \d+ Ziehungen wurden \d+ Dreier gefunden!/],
      ['#IWGradButton3', /^Ziehungsverteilung /],
    ];
    for (const [button, caption] of expected) {
      await page.click(button);
      await page.waitForFunction((src) => {
        const img = document.querySelector('#IWImage1 img');
        return img && img.getAttribute('src') !== src && img.complete && img.naturalWidth > 0;
      }, before.src);
      const now = await chart(page);
      assert.match(now.alt, caption, button);
      assert.equal(now.width, 956);
      assert.equal(now.height, 546);
      assert.ok(now.points > 0);
      before = now;
    }
    assert.deepEqual(record.errors, []);
  });
});

test('Tipp-Verteilung switches to the chart tab', async () => {
  await env.visit(async ({ page }) => {
    await page.click('#Tippverteilung');
    await page.waitForSelector('#IWTabControl1[data-active="2"]');
    // An image without its picture yet has no size, and nothing of no size is visible.
    await page.waitForFunction(() => {
      const img = document.querySelector('#IWImage1 img');
      return img?.alt === 'Zahlenverteilung der Tippes' && img.complete && img.naturalWidth > 0;
    });
    assert.equal(await page.isVisible('#IWImage1 img'), true);
  });
});
