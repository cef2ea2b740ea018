// The tips to take along: the play slip PDF holds twelve Tippfelder a page with the grid's
// tips crossed (read back with poppler's pdftotext and pdftoppm), the CSV files hold the
// grid and the Trefferbilanz, and printing the page shows the list of tips alone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, demoHistory, submitted } from './harness.mjs';

const env = serve({ draws: demoHistory('2026-12-12') });

async function generate(page, count) {
  await page.fill('#Updown9', String(count));
  await submitted(page, () => page.click('#BitBtn4'));
  return page.$$eval('#IWGrid1 tbody tr',
    (trs) => trs.map((tr) => [...tr.cells].slice(1, 7).map((c) => Number(c.textContent))));
}

async function download(page, selector) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  return { name: file.suggestedFilename(), bytes: fs.readFileSync(await file.path()) };
}

// The words of each page with their boxes (points), in the order the PDF draws them.
function pdfWords(file) {
  const html = execFileSync('pdftotext', ['-raw', '-bbox', file, '-']).toString();
  return html.split('<page ').slice(1).map((page) => [...page.matchAll(
    /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)]
    .map((m) => ({ x0: +m[1], y0: +m[2], x1: +m[3], y1: +m[4], text: m[5] })));
}

// A page rendered at 72 dpi (one pixel a point) as PPM: width, height and RGB bytes.
function renderPage(file, number) {
  const ppm = execFileSync('pdftoppm', ['-r', '72', '-f', String(number), '-l', String(number), file],
    { maxBuffer: 64 << 20 });
  const header = ppm.subarray(0, 20).toString('latin1').split(/\s+/);
  const [width, height] = [Number(header[1]), Number(header[2])];
  return { width, height, pixels: ppm.subarray(ppm.length - width * height * 3) };
}

// Whether the pen's blue crosses the box of a number.
function crossed(image, word) {
  let blue = 0;
  for (let y = Math.floor(word.y0) - 4; y <= Math.ceil(word.y1) + 4; ++y) {
    for (let x = Math.floor(word.x0) - 4; x <= Math.ceil(word.x1) + 4; ++x) {
      const at = (y * image.width + x) * 3;
      const [r, g, b] = image.pixels.subarray(at, at + 3);
      if (b > 110 && r < 90 && g < 110) ++blue;
    }
  }
  return blue > 4;
}

// The fields of a page: runs of the words 1 to 49, each after its "Tipp n" when it holds one.
function fields(words) {
  const found = [];
  for (let i = 0; i + 49 <= words.length; ++i) {
    if (!words.slice(i, i + 49).every((w, k) => w.text === String(k + 1))) continue;
    const label = i >= 2 && words[i - 2].text === 'Tipp' ? Number(words[i - 1].text) : null;
    found.push({ label, numbers: words.slice(i, i + 49) });
    i += 48;
  }
  return found;
}

test('the play slip has twelve fields a page with each tip crossed under its number', { timeout: 120000 }, async () => {
  await env.visit(async ({ page, record }) => {
    const tips = await generate(page, 13);
    assert.equal(tips.length, 13);
    const { name, bytes } = await download(page, '#SpielscheinDrucken');
    assert.equal(name, 'spielschein.pdf');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kugelwerk-slip-'));
    try {
      const file = path.join(dir, name);
      fs.writeFileSync(file, bytes);
      const text = execFileSync('pdftotext', [file, '-']).toString();
      assert.match(text, /Superzahl: letzte Ziffer der Losnummer/);
      assert.match(text, /kein amtlicher Spielschein/);
      assert.match(text, /Stand: \d\d\.\d\d\.\d{4}/);
      const pages = pdfWords(file);
      assert.equal(pages.length, 2);
      for (let p = 0; p < pages.length; ++p) {
        const pageFields = fields(pages[p]);
        assert.equal(pageFields.length, 12, `page ${p + 1}`);
        const image = renderPage(file, p + 1);
        pageFields.forEach((field, f) => {
          const t = p * 12 + f;
          assert.equal(field.label, t < tips.length ? t + 1 : null, `page ${p + 1} field ${f + 1}`);
          const marks = field.numbers.filter((w) => crossed(image, w)).map((w) => Number(w.text));
          assert.deepEqual(marks, t < tips.length ? [...tips[t]].sort((a, b) => a - b) : [], `tip ${t + 1}`);
        });
      }
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
    assert.deepEqual(record.errors, []);
  });
});

test('the tips and the Trefferbilanz come as CSV', { timeout: 120000 }, async () => {
  await env.visit(async ({ page }) => {
    const tips = await generate(page, 5);
    // The second row is kept: a click on its label marks it.
    await submitted(page, () => page.click('#IWGrid1 tbody tr:nth-child(2) td:first-child'));
    const tipsCsv = await download(page, '#TippsCsv');
    assert.equal(tipsCsv.name, 'tipps.csv');
    const lines = tipsCsv.bytes.toString().trimEnd().split('\r\n');
    assert.equal(lines[0], 'nr;z1;z2;z3;z4;z5;z6;behalten');
    assert.deepEqual(lines.slice(1), tips.map((t, i) => `${i + 1};${t.join(';')};${i === 1 ? 1 : 0}`));

    await page.click('#IWTabControl1 > .kw-tabbar > [data-kw-tab="3"]');
    await page.waitForFunction(() => document.querySelectorAll('#Bilanz tbody tr').length === 6);
    const balance = await download(page, '#BilanzCsv');
    assert.equal(balance.name, 'trefferbilanz.csv');
    const rows = balance.bytes.toString().trimEnd().split('\r\n').map((l) => l.split(';'));
    const table = (id) => page.$$eval(`#${id} tbody tr`, (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
    const results = await table('Bilanz');
    const classes = await table('BilanzKlassen');
    assert.deepEqual(rows[0].slice(0, 3), ['Tipp', '6+SZ', '6']);
    assert.equal(rows[0].at(-1), 'Kl. 9');
    assert.deepEqual(rows.slice(1), results.map((r, i) => [...r, ...classes[i].slice(1)]));
  });
});

test('printing the page shows the list of tips alone', { timeout: 60000 }, async () => {
  await env.visit(async ({ page }) => {
    await generate(page, 3);
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.isVisible('#IWGrid1'), true);
    for (const hidden of ['#BitBtn4', '#IWRegion1', '#SpielscheinDrucken', '.kw-tabbar', '#IWTabControl1Page1']) {
      assert.equal(await page.isVisible(hidden), false, hidden);
    }
    const heads = await page.$$eval('#IWGrid1 tbody tr:first-child > *',
      (cells) => cells.filter((c) => getComputedStyle(c).display !== 'none').length);
    assert.equal(heads, 7, 'the tip number and its six numbers');
  });
});
