// The page with the keyboard alone: a date picked in the calendar, tips generated, a tip kept,
// opened in the number picker (a modal dialog) and the picker cancelled, the focus staying on
// the control that fired each event.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory, submitted } from './harness.mjs';

const env = serve({ draws: demoHistory('2026-12-12') });

// Presses `key` until the focused element matches `selector`.
async function pressUntil(page, key, selector, limit = 250) {
  for (let i = 0; i < limit; ++i) {
    if (await page.evaluate((s) => document.activeElement.matches(s), selector)) return;
    await page.keyboard.press(key);
  }
  throw new Error(`${selector} not reached with ${key}`);
}

const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  return { id: el.id, date: el.dataset.date ?? null, inDialog: !!el.closest('#IWFrame31'), cell: el.closest('td')?.cellIndex ?? null,
           row: el.closest('tr')?.sectionRowIndex ?? null, grid: !!el.closest('#IWGrid1') };
});

test('everything a mouse does is done with the keyboard alone', async () => {
  await env.visit(async ({ page, record }) => {
    // The tab bars: arrow keys move between the tabs and show them.
    await pressUntil(page, 'Tab', '#IWTabControl1-tab0');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.getAttribute('#IWTabControl1', 'data-active'), '1');
    assert.equal((await focused(page)).id, 'IWTabControl1-tab1');
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.getAttribute('#IWTabControl1', 'data-active'), '0');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.getAttribute('#IWTabControl1', 'data-active'), '1');

    // A date: the arrows move within the month, Enter picks, the focus stays on the day.
    const before = await page.getAttribute('#IWCalendar1', 'data-date');
    await pressUntil(page, 'Tab', '#IWCalendar1 td.kw-day[tabindex="0"]');
    assert.equal((await focused(page)).date, before);
    for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowUp');
    const picked = (await focused(page)).date;
    assert.notEqual(picked, before);
    await page.keyboard.press('Enter');
    await page.waitForFunction((d) => document.querySelector('#IWCalendar1').dataset.date === d, picked);
    await page.waitForFunction((d) => document.activeElement.dataset.date === d, picked);

    // Enter in a number field sends it and keeps the focus there.
    await pressUntil(page, 'Tab', '#Updown7');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('40');
    await page.keyboard.press('Enter');
    await page.waitForLoadState('networkidle');
    assert.equal((await focused(page)).id, 'Updown7');
    assert.equal(await page.inputValue('#Updown7'), '40');

    // Tips generated: the page is locked until the answer is in, and the focus is on the button.
    await pressUntil(page, 'Shift+Tab', '[role=tab][aria-selected=true][id^=IWTabControl1]');
    await page.keyboard.press('Home');
    await pressUntil(page, 'Tab', '#BitBtn4');
    await submitted(page, () => page.keyboard.press('Enter'));
    assert.equal((await focused(page)).id, 'BitBtn4');
    assert.equal(await page.locator('#IWGrid1 tbody tr').count(), 12);

    // A tip kept with its label cell.
    await pressUntil(page, 'Shift+Tab', '#IWGrid1 tbody tr:nth-child(1) td:nth-child(1) [role=button]');
    await submitted(page, () => page.keyboard.press('Enter'));
    assert.match(await page.getAttribute('#IWGrid1 tbody tr:nth-child(1) td:nth-child(1)', 'style'),
                 /background-color:#FF0000/);
    assert.deepEqual(await focused(page), { id: '', date: null, inDialog: false, cell: 0, row: 0, grid: true });

    // The picker opens as a dialog with the focus inside and keeps it there.
    const tip = await page.$$eval('#IWGrid1 tbody tr:nth-child(1) td', (c) => c.slice(1, 7).map((d) => d.textContent));
    await pressUntil(page, 'Tab', '#IWGrid1 tbody tr:nth-child(1) td:nth-child(8) [role=button]');
    await submitted(page, () => page.keyboard.press(' '));
    assert.equal(await page.isVisible('#IWFrame31'), true);
    assert.equal((await focused(page)).inDialog, true);
    for (let i = 0; i < 60; ++i) {
      await page.keyboard.press('Tab');
      assert.equal((await focused(page)).inDialog, true);
    }
    assert.equal(await page.evaluate(() => document.querySelector('#IWGrid1').closest('[inert]') !== null), true);
    // A tick changed, then Escape is Abbruch: the row stays and the focus is back on its icon.
    const spare = Array.from({ length: 49 }, (_, i) => String(i + 1)).find((n) => !tip.includes(n));
    await pressUntil(page, 'Tab', `#IWCheckBox${spare} input`);
    await page.keyboard.press('Space');
    assert.equal(await page.isChecked(`#IWCheckBox${spare} input`), true);
    await submitted(page, () => page.keyboard.press('Escape'));
    assert.equal(await page.isVisible('#IWFrame31'), false);
    assert.deepEqual(await focused(page), { id: '', date: null, inDialog: false, cell: 7, row: 0, grid: true });
    assert.deepEqual(await page.$$eval('#IWGrid1 tbody tr:nth-child(1) td', (c) => c.slice(1, 7).map((d) => d.textContent)), tip);
    assert.deepEqual(record.alerts, []);
  });
});
