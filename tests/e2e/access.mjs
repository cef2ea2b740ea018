// Shared steps of the accessibility tests: tips in cookies, every view of the page, and
// axe-core run inside the page.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { submitted } from './harness.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export const phone = { width: 390, height: 844 };
export const desktop = { width: 940, height: 600 };

export function tipCookies(url, tips) {
  const { hostname } = new URL(url);
  const cookie = (name, value) => ({ name, value, domain: hostname, path: '/' });
  return [cookie('Tippanzahl', String(tips.length)), cookie('Spalten', '10'),
          cookie('Tipps', tips.flat().map((n) => n + '_').join(''))];
}

// Opens each view in turn and runs `check(name)` on it: the tabs, the inner option tabs,
// the chart and the open number picker.
export async function eachView(page, check) {
  await check('Lottotipp');
  await page.click('#IWTabControl1-tab1');
  for (let i = 0; i < 4; ++i) {
    await page.click(`#IWTabControl2-tab${i}`);
    await check(`Optionen ${i + 1}`);
  }
  await page.click('#IWTabControl1-tab2');
  await page.waitForSelector('#IWImage1 img');
  await check('Diagramm');
  await page.click('#IWTabControl1-tab3');
  await page.waitForSelector('#Bilanz tbody tr');
  await check('Trefferbilanz');
  await page.click('#IWTabControl1-tab4');
  await check('Systeme');
  await page.click('#IWTabControl1-tab0');
  await submitted(page, () => page.click('#IWGrid1 tbody tr:nth-child(1) td:nth-child(8)'));
  await check('Zahlenauswahl');
}

// The critical and serious findings of axe-core on the page as it is, as readable lines.
export async function axeFindings(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  const violations = await page.evaluate(async () =>
    (await window.axe.run(document, { iframes: false, resultTypes: ['violations'] })).violations);
  return violations
    .filter((v) => v.impact === 'critical' || v.impact === 'serious')
    .flatMap((v) => v.nodes.map((n) => `${v.id} (${v.impact}): ${n.target.join(' ')}`));
}
