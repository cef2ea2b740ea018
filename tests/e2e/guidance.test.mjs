// What a first-time player is given to find their way: column heads that stay in view, help
// behind every option, a month and year choice on the calendars, the working state at the
// clicked control and a legend of the red chart bars.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory, screenshotPath } from './harness.mjs';

const env = serve({ draws: demoHistory('2026-08-22') });

function tipCookies(url, count) {
  const { hostname } = new URL(url);
  const cookie = (name, value) => ({ name, value, domain: hostname, path: '/' });
  const tips = Array.from({ length: count }, (_, i) => [1, 2, 3, 4, 5, 6].map((n) => n + (i % 40)));
  return [cookie('Tippanzahl', String(count)), cookie('Spalten', '10'),
          cookie('Tipps', tips.flat().map((n) => n + '_').join(''))];
}

test('the tip grid has column heads above its rows that stay in view while it scrolls', async () => {
  await env.visit(async ({ page }) => {
    const heads = await page.$$eval('#IWGrid1 thead th', (ths) => ths.map((th) => th.textContent));
    // An abbreviation's head holds its spoken words beside it, for screen readers.
    assert.deepEqual(heads, ['Nr.', '1', '2', '3', '4', '5', '6', 'Tipp bearbeiten', 'Treffer',
                             'QSQuersumme']);
    assert.equal(await page.$$eval('#IWGrid1 tbody tr', (rows) => rows.length), 20);
    assert.equal(await page.textContent('#IWGrid1 tbody tr:first-child td:first-child'), '1.');
    // The heads stand over their columns.
    const columns = await page.$eval('#IWGrid1', (grid) => [0, 8, 9].map((c) => [
      grid.tHead.rows[0].cells[c].getBoundingClientRect().left,
      grid.tBodies[0].rows[0].cells[c].getBoundingClientRect().left]));
    for (const [head, cell] of columns) assert.ok(Math.abs(head - cell) <= 1, `${head} ${cell}`);
    const top = await page.$eval('#IWGrid1', (grid) => {
      grid.scrollTop = 300;
      return grid.tHead.getBoundingClientRect().top - grid.getBoundingClientRect().top;
    });
    assert.ok(top >= 0 && top <= 3, `heads ${top}px below the grid's top`);
    assert.match(await page.textContent('#GridLegend'), /Treffer.*Zusatzzahl.*S: Superzahl.*Z: Zusatzzahl.*QS: Quersumme/);
    assert.equal(await page.getAttribute('#IWLabel5', 'title'), 'Superzahl');
    await page.screenshot({ path: screenshotPath('guidance-tips') });
  }, { cookies: tipCookies(env.server.url, 20) });
});

test('every option has help as its tooltip and behind a "?" that keyboard and touch open', async () => {
  await env.visit(async ({ page }) => {
    const options = await page.$$eval('.kw-tabpage input[type=checkbox]', (boxes) =>
      boxes.map((b) => b.name).filter((n) => /^Check[bB]ox\d+$/.test(n)));
    assert.equal(options.length, 24);
    for (const name of options) {
      const help = await page.$eval(`#Hilfe${name} .kw-help-text`, (t) => t.textContent);
      assert.ok(help.length > 40, name);
      assert.equal(await page.getAttribute(`#${name}`, 'title'), help, name);
    }
    for (const edit of ['Updown3', 'Updown2', 'Updown15', 'Updown7', 'Updown9', 'Updown20']) {
      assert.ok((await page.getAttribute(`#${edit}`, 'title'))?.length > 40, edit);
    }

    await page.click('#IWTabControl1 [data-kw-tab="1"]');
    await page.click('#IWTabControl2 [data-kw-tab="1"]');
    assert.equal(await page.isVisible('#HilfeCheckBox3 .kw-help-text'), false);
    await page.click('#HilfeCheckBox3 button');
    assert.equal(await page.isVisible('#HilfeCheckBox3 .kw-help-text'), true);
    assert.equal(await page.getAttribute('#HilfeCheckBox3 button', 'aria-expanded'), 'true');
    await page.screenshot({ path: screenshotPath('guidance-help') });
    // Another "?" closes the first; Escape closes it and gives the focus back.
    await page.focus('#HilfeCheckBox4 button');
    await page.keyboard.press('Enter');
    assert.equal(await page.isVisible('#HilfeCheckBox3 .kw-help-text'), false);
    assert.equal(await page.isVisible('#HilfeCheckBox4 .kw-help-text'), true);
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#HilfeCheckBox4 .kw-help-text'), false);
    assert.equal(await page.evaluate(() => document.activeElement.closest('.kw-help').id), 'HilfeCheckBox4');
    // The check box itself still ticks.
    await page.click('#CheckBox3 input');
    assert.equal(await page.isChecked('#CheckBox3 input'), false);
  });
});

test('a month and year choice turns a calendar to any month at once without picking a day', async () => {
  await env.visit(async ({ page, record }) => {
    await page.click('#IWTabControl1 [data-kw-tab="1"]');
    const date = await page.getAttribute('#IWCalendar1', 'data-date');
    assert.match(await page.textContent('#IWCalendar1 .kw-cal-note'), /Auswertungsdatum/);
    assert.match(await page.textContent('#IWCalendar2 .kw-cal-note'), /Startdatum der Statistik/);
    assert.equal(await page.textContent('#IWCalendar1 .kw-cal-caption'), 'Ziehungsdatum wählen');
    const years = await page.$$eval('#IWCalendar1 .kw-cal-year option', (os) => os.map((o) => o.value));
    assert.ok(years.includes('1955') && years.includes('2026'), years.join());

    await page.selectOption('#IWCalendar1 .kw-cal-year', '2019');
    await page.waitForFunction(() => document.querySelector('#IWCalendar1 .kw-cal-title').textContent === 'August 2019');
    await page.selectOption('#IWCalendar1 .kw-cal-month', '6');
    await page.waitForFunction(() => document.querySelector('#IWCalendar1 .kw-cal-title').textContent === 'Juni 2019');
    assert.equal(await page.getAttribute('#IWCalendar1', 'data-date'), date);
    assert.equal(await page.$eval('#IWCalendar1 .kw-cal-year', (s) => s.value), '2019');

    await page.click('#IWCalendar1 td[data-date="2019-06-15"]');
    await page.waitForSelector('#IWCalendar1[data-date="2019-06-15"]');
    assert.match(await page.textContent('#Label29'), /^Sa 15\.06\.19/);
    // The start date's calendar jumps on its own.
    await page.selectOption('#IWCalendar2 .kw-cal-year', '1955');
    await page.waitForFunction(() => document.querySelector('#IWCalendar2 .kw-cal-title').textContent === 'Januar 1955');
    assert.equal(await page.getAttribute('#IWCalendar2', 'data-date'), '2000-01-01');
    assert.deepEqual(record.errors, []);
  });
});

test('the clicked control shows that its event runs, beside itself, until the answer is in', async () => {
  await env.visit(async ({ page }) => {
    let release;
    const held = new Promise((r) => { release = r; });
    // The tab tells the server it is shown; that answer comes first.
    await page.click('#IWTabControl1 [data-kw-tab="2"]');
    await page.waitForFunction(() => !document.body.classList.contains('kw-busy'));
    await page.route('**/Kugelwerk/event', async (route) => { await held; await route.continue(); });
    await page.click('#IWGradButton4');
    const note = page.locator('.kw-wait');
    await note.waitFor();
    assert.equal(await note.textContent(), 'Bitte warten …');
    assert.equal(await page.getAttribute('#IWGradButton4', 'class').then((c) => c.includes('kw-working')), true);
    const button = await page.locator('#IWGradButton4').boundingBox();
    const box = await note.boundingBox();
    const gap = Math.max(box.x - (button.x + button.width), button.x - (box.x + box.width));
    assert.ok(gap >= 0 && gap <= 12, `note ${gap}px from the button`);
    assert.ok(box.y >= button.y - box.height && box.y <= button.y + button.height, 'beside it');
    await page.screenshot({ path: screenshotPath('guidance-busy') });
    release();
    await note.waitFor({ state: 'detached' });
    assert.equal(await page.getAttribute('#IWGradButton4', 'class').then((c) => c.includes('kw-working')), false);
    // The cross sums have no prime colouring: their chart has no legend of red bars.
    assert.equal(await page.isVisible('#ChartLegend'), false);
    await page.click('#IWGradButton3');
    await page.waitForSelector('#ChartLegend:not([hidden])');
    assert.match(await page.textContent('#ChartLegend'), /rote Balken: Primzahlen/);
    assert.equal(await page.textContent('#DatumBisLabel'), 'Statistik ab');
    await page.screenshot({ path: screenshotPath('guidance-chart') });
  });
});
