// The page shows only what the draw file holds and says what changed: unknown numbers as
// "–" without a ball, the newest draw of the file, the chart of the current window, one
// live region, the focus kept on a calendar's month choice, and "Tipp abgeben" without a
// shop staying on the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, drawFile, submitted } from './harness.mjs';

const unknown = { additional: 0, superNumber: 255, spiel77: Array(7).fill(255),
                  super6: Array(6).fill(255) };
// As a CSV with no additional numbers, super numbers, Spiel 77 or Super 6 gives it.
const env = serve({
  draws: drawFile([
    { date: '2012-09-19', numbers: [2, 12, 22, 32, 42, 48], ...unknown },
    { date: '2012-09-22', numbers: [4, 11, 19, 27, 33, 45], ...unknown },
    { date: '2013-05-04', numbers: [6, 16, 26, 36, 46, 47], ...unknown },
  ]),
});

const liveText = (page) => page.textContent('#kw-live');

// Turns the evaluation calendar to a month by its year and month choice, as a keyboard does.
async function showMonth(page, year, month, title) {
  for (const [part, value, shown] of [['year', year, String(year)], ['month', month, title]]) {
    const select = `#IWCalendar1 select[data-kw-jump="${part}"]`;
    await page.focus(select);
    await page.selectOption(select, String(value));
    await page.waitForFunction((t) =>
      document.querySelector('#IWCalendar1 .kw-cal-title')?.textContent.endsWith(t) &&
      !document.body.classList.contains('kw-busy'), shown);
    // The choice keeps the focus once the calendar is drawn anew.
    assert.equal(await page.evaluate(() => document.activeElement?.dataset.kwJump), part);
  }
}

test('values the file does not hold show no ball, "–" and "unbekannt"; the newest draw is named', async () => {
  await env.visit(async ({ page, record }) => {
    // Today lies after the newest draw: it is shown, and the options tab says why.
    assert.match(await page.textContent('#NeuesteZiehung'),
      /^Neueste Ziehung in der Datei: Sa 04\.05\.2013 – das gewählte Datum \d\d\.\d\d\.\d{4} liegt danach, daher wird sie angezeigt\.$/);
    assert.equal(await page.isVisible('#Zahl8'), false);
    assert.equal(await page.textContent('#IWLabel5'), 'S: –');
    assert.match(await page.textContent('#Label29'), /QS: 177    S:–$/);
    assert.equal(await page.textContent('#Label77'), 'Sa 04.05.13   – ');
    assert.equal(await page.textContent('#Label79'), 'Sa 04.05.13   – ');
    assert.match(await page.textContent('#Ziehungssatz'), /, Superzahl unbekannt$/);

    await page.click('#IWTabControl1-tab1');
    await showMonth(page, 2012, 9, 'September 2012');
    await page.click('#IWCalendar1 td[data-date="2012-09-22"]');
    await page.waitForSelector('#IWCalendar1[data-date="2012-09-22"]');
    assert.equal(await page.textContent('#NeuesteZiehung'),
      'Neueste Ziehung in der Datei: Sa 04.05.2013');
    assert.equal(await page.textContent('#Label29'),
      'Sa 22.09.12    4  11  19  27  33  45 Z:–   S:–            QS: 139');
    const sentence = 'Ziehung vom Sa 22.09.12: 4, 11, 19, 27, 33, 45, Zusatzzahl unbekannt';
    assert.equal(await page.textContent('#Ziehungssatz'), sentence);
    // No picture of a 0 or of any other number stands for the unknown additional number.
    await page.click('#IWTabControl1-tab0');
    const shownBalls = await page.$$eval('#IWRegion1 img.kw-picture', (imgs) =>
      imgs.filter((i) => i.getClientRects().length > 0).map((i) => i.getAttribute('src').split('?')[0]));
    assert.deepEqual(shownBalls, [4, 11, 19, 27, 33, 45].map((n) => `/zahlen/zahl${n}.png`));
    // The live region reads the draw the date change brought.
    await page.waitForFunction((s) => document.getElementById('kw-live')?.textContent === s, sentence);
    assert.deepEqual(record.alerts, []);
    assert.deepEqual(record.missing, []);
  });
});

test('the chart tab shows the chart of the current window after a date change', async () => {
  await env.visit(async ({ page }) => {
    const caption = () => page.getAttribute('#IWImage1 img', 'alt');
    await page.click('#IWTabControl1-tab2');
    await page.waitForSelector('#IWImage1 img');
    assert.match(await caption(), /Ziehungen: 3 /);
    await page.click('#IWTabControl1-tab1');
    await showMonth(page, 2012, 9, 'September 2012');
    await page.click('#IWCalendar1 td[data-date="2012-09-19"]');
    await page.waitForSelector('#IWCalendar1[data-date="2012-09-19"]');
    await page.click('#IWTabControl1-tab2');
    await page.waitForFunction(() =>
      /Ziehungen: 1 /.test(document.querySelector('#IWImage1 img')?.alt ?? ''));
    await page.waitForFunction(() => /^Diagramm: /.test(document.getElementById('kw-live')?.textContent));
  });
});

test('"Tipp abgeben" without a shop keeps the tips and stays on the page with a note', async () => {
  await env.visit(async ({ page, context, record }) => {
    const address = page.url();
    await submitted(page, () => page.click('#IWGradButton1'));
    assert.equal(new URL(page.url()).pathname, new URL(address).pathname);
    const note = 'Auf diesem Server ist kein Online-Shop eingerichtet. Die Tipps wurden in diesem ' +
                 'Browser gespeichert und stehen beim nächsten Besuch wieder bereit.';
    assert.equal(await page.textContent('#Status'), note);
    // The new status is read out.
    await page.waitForFunction((n) => document.getElementById('kw-live')?.textContent === n, note);
    const names = (await context.cookies()).map((c) => c.name);
    assert.ok(['Tippanzahl', 'Spalten', 'Tipps'].every((n) => names.includes(n)), names.join());
    assert.deepEqual(record.alerts, []);
    assert.equal(await page.getAttribute('#IWGradButton1', 'title'),
      'Speichert die Tipps in diesem Browser; auf diesem Server ist kein Online-Shop eingerichtet');
    assert.equal(await liveText(page), note);
  });
});
