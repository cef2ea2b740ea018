// What a player sets up on the page, as the page shows it: the tips with their keep marks and
// hits, every edit and check box (the number picker's aside), the dates, the tabs and the draw.
export function shownState(page) {
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll('#IWGrid1 tbody tr')];
    return {
      tips: rows.map((r) => [...r.cells].slice(1, 7).map((c) => c.textContent).join(' ')),
      kept: rows.map((r) => /#FF0000/i.test(r.cells[0].getAttribute('style') || '')),
      hits: rows.map((r) => r.cells[8].textContent),
      edits: Object.fromEntries([...document.querySelectorAll('#kw-form input.kw-edit')]
        .map((i) => [i.name, i.value])),
      boxes: Object.fromEntries([...document.querySelectorAll('#kw-form .kw-check input')]
        .filter((b) => !b.name.startsWith('IWCheckBox')).map((b) => [b.name, b.checked])),
      dates: [...document.querySelectorAll('.kw-calendar')].map((c) => c.id + ' ' + c.dataset.date),
      tabs: [...document.querySelectorAll('.kw-tabs')].map((t) => t.id + ' ' + t.dataset.active),
      draw: document.getElementById('Ziehungssatz').textContent,
    };
  });
}

