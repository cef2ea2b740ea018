// A run with a Startwert can be repeated to the tip, and the Trefferbilanz counts each tip's
// results as this test counts them from the draw file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory, dayCount, submitted } from './harness.mjs';

const history = demoHistory('2026-12-12');
const env = serve({ draws: history });

const kReform = dayCount('2013-05-04');
const kResults = ['6+SZ', '6', '5+ZZ', '5+SZ', '5', '4+ZZ', '4+SZ', '4', '3+ZZ', '3+SZ', '3', '2+SZ'];
const kNames = {
  '6+SZ': '6 Richtige + Superzahl', '6': '6 Richtige', '5+ZZ': '5 Richtige + Zusatzzahl',
  '5+SZ': '5 Richtige + Superzahl', '5': '5 Richtige', '4+ZZ': '4 Richtige + Zusatzzahl',
  '4+SZ': '4 Richtige + Superzahl', '4': '4 Richtige', '3+ZZ': '3 Richtige + Zusatzzahl',
  '3+SZ': '3 Richtige + Superzahl', '3': '3 Richtige', '2+SZ': '2 Richtige + Superzahl',
};

function draws() {
  const out = [];
  for (let at = 0; at + 32 <= history.length; at += 32) {
    out.push({ day: history.readDoubleLE(at), numbers: [...history.subarray(at + 8, at + 14)],
               additional: history[at + 14], superNumber: history[at + 15] });
  }
  return out;
}

// The result of one draw for a tip, by the rules of the draw's day.
function result(draw, tip, superNumber) {
  const hits = draw.numbers.filter((n) => tip.includes(n)).length;
  const superHit = draw.superNumber === superNumber;
  if (hits === 6) return superHit ? '6+SZ' : '6';
  if (draw.day < kReform) {
    const additional = draw.additional >= 1 && draw.additional <= 49 && tip.includes(draw.additional);
    return hits >= 3 ? `${hits}${additional ? '+ZZ' : ''}` : null;
  }
  if (hits >= 3) return `${hits}${superHit ? '+SZ' : ''}`;
  return hits === 2 && superHit ? '2+SZ' : null;
}

function formatDay(day) {
  const d = new Date(Date.UTC(1899, 11, 30) + day * 86400000);
  const two = (n) => String(n).padStart(2, '0');
  return `${two(d.getUTCDate())}.${two(d.getUTCMonth() + 1)}.${d.getUTCFullYear()}`;
}

function expectedRow(label, tip, after, upTo, superNumber) {
  const counts = Object.fromEntries(kResults.map((r) => [r, 0]));
  let best = null;
  for (const draw of draws()) {
    if (!(draw.day > after && draw.day <= upTo)) continue;
    const r = result(draw, tip, superNumber);
    if (!r) continue;
    ++counts[r];
    const rank = kResults.indexOf(r);
    if (!best || rank < best.rank || (rank === best.rank && draw.day >= best.day)) best = { rank, day: draw.day, r };
  }
  return [label, ...kResults.map((r) => String(counts[r])),
          best ? `${formatDay(best.day)}: ${kNames[best.r]}` : '–'];
}

async function tipsInGrid(page) {
  return page.$$eval('#IWGrid1 tbody tr', (trs) => trs.map((tr) => [...tr.cells].slice(1, 7).map((c) => Number(c.textContent))));
}

async function showTab(page, index) {
  await page.click(`#IWTabControl1 > .kw-tabbar > [data-kw-tab="${index}"]`);
}

test('a Startwert repeats the run, and the Trefferbilanz counts as the draw file says', async () => {
  await env.visit(async ({ page, record }) => {
    await showTab(page, 1);
    await page.fill('#Startwert', '4711');
    await showTab(page, 0);
    await submitted(page, () => page.click('#BitBtn4'));
    assert.equal(await page.textContent('#Status'), '12 Tipps wurden neu berechnet, Startwert 4711');
    const tips = await tipsInGrid(page);
    assert.equal(tips.length, 12);
    await submitted(page, () => page.click('#BitBtn4'));
    assert.deepEqual(await tipsInGrid(page), tips);

    await showTab(page, 3);
    await page.fill('#Superzahl', '7');
    await page.press('#Superzahl', 'Enter');
    const after = dayCount(await page.getAttribute('#IWCalendar2', 'data-date'));
    const upTo = dayCount(await page.getAttribute('#IWCalendar1', 'data-date'));
    const row = 4;
    const expected = expectedRow(`${row + 1}. ${tips[row].join(' ')}`, tips[row], after, upTo, 7);
    const cells = (r) => page.$$eval(`#Bilanz tbody tr:nth-child(${r + 1}) > *`, (cs) => cs.map((c) => c.textContent));
    await page.waitForFunction((want) => {
      const tr = document.querySelectorAll('#Bilanz tbody tr')[4];
      return tr && JSON.stringify([...tr.cells].map((c) => c.textContent)) === want;
    }, JSON.stringify(expected), { timeout: 10000 }).catch(() => {});
    assert.deepEqual(await cells(row), expected);
    assert.equal(await page.$$eval('#Bilanz tbody tr', (trs) => trs.length), 13);
    assert.equal(await page.$$eval('#BilanzKlassen tbody tr', (trs) => trs.length), 13);
    assert.match(await page.textContent('#BilanzZeitraum'), /^\d+ Ziehungen nach dem 01\.01\.2000 bis einschließlich /);
    assert.deepEqual(record.errors, []);
  });
});
