// Option steppers in the browser: a typed value and the arrows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, drawFile } from './harness.mjs';

const env = serve({
    draws: drawFile([{ date: '2017-09-23', numbers: [4, 11, 19, 27, 33, 45], superNumber: 7 }]),
  });

test('a typed value out of range is replaced and the arrows step within the bounds', async () => {
  await env.visit(async ({ page, record }) => {
    await page.click('#IWTabControl1 [data-kw-tab="1"]');
    await page.click('#IWTabControl2 [data-kw-tab="2"]');
    await page.fill('#Updown2', '241');
    await page.press('#Updown2', 'Enter');
    await page.waitForFunction(() => document.querySelector('#Updown2').value === '0');
    await page.fill('#Updown15', '250');
    await page.press('#Updown15', 'Enter');
    await page.click('#IWImageButton35');  // left arrow of Updown2, which now holds 0
    await page.click('#IWImageButton37');  // right arrow of Updown15
    await page.waitForFunction(() => document.querySelector('#Updown15').value === '251');
    assert.equal(await page.inputValue('#Updown2'), '0');

    await page.click('#IWTabControl1 [data-kw-tab="0"]');
    await page.fill('#Updown9', '48');
    await page.click('#IWImageButton4');
    await page.waitForSelector('#Status a');
    assert.match(await page.textContent('#Status'), /^In der Web-Version sind max\.48 Tipps möglichen\./);
    assert.equal(await page.inputValue('#Updown9'), '48');
    assert.deepEqual(record.errors, []);
  });
});
