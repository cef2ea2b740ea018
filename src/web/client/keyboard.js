// The page for keyboards and screen readers: arrow keys in calendars and tab bars, Enter and
// Space on the page's own buttons, the focus kept on the control that fired an event across
// its answer, modal dialogs that hold the focus, and one
// polite live region that reads out what an answer changed.
(function () {
  'use strict';

  let lastFired = null;
  // Where the focus goes when the open dialog closes: the control that opened it.
  let dialogOpener = null;

  // Describes an element so that it is found again after its control was rendered anew:
  // the id of the control and, inside it, what tells the element apart.
  function focusKey(el) {
    const owner = el.id ? el : el.parentElement.closest('[id]');
    if (!owner) return null;
    let select = '';
    if (owner !== el) {
      const cell = el.closest('[data-row][data-col]');
      if (el.dataset.date) select = '[data-date="' + el.dataset.date + '"]';
      else if (el.dataset.kwTab) select = '[data-kw-tab="' + el.dataset.kwTab + '"]';
      else if (cell) select = '[data-row="' + cell.dataset.row + '"][data-col="' + cell.dataset.col + '"]';
      else select = el.tagName.toLowerCase() + (el.classList.length ? '.' + el.classList[0] : '');
    }
    return { owner: owner.id, select: select };
  }

  function shown(el) { return el.getClientRects().length > 0 && !el.closest('[inert]'); }

  function focusables(root) {
    return [...root.querySelectorAll('button, input:not([type=hidden]), select, [tabindex="0"], iframe')]
      .filter(shown);
  }

  // The element a key names, or the first focusable one inside it; null when it is gone or
  // not shown.
  function resolve(key) {
    if (!key) return null;
    const owner = document.getElementById(key.owner);
    if (!owner) return null;
    const el = key.select ? owner.querySelector(key.select) : owner;
    if (!el || !shown(el)) return null;
    if (el.matches('button, input, select, [tabindex]')) return el;
    return focusables(el)[0] || null;
  }

  function focusLost() {
    const active = document.activeElement;
    return !active || active === document.body || !active.isConnected;
  }

  function openDialog() {
    return document.querySelector('[role=dialog][aria-modal=true]:not([hidden])');
  }

  // While a dialog is open, everything else on the page is inert: it neither takes clicks
  // nor the focus.
  function applyModality() {
    const dialog = openDialog();
    document.querySelectorAll('[data-kw-inert]').forEach(function (el) {
      el.inert = false;
      delete el.dataset.kwInert;
    });
    if (!dialog) return;
    for (let el = dialog; el && el !== document.body; el = el.parentElement) {
      for (const sibling of el.parentElement.children) {
        if (sibling !== el && !sibling.inert) {
          sibling.inert = true;
          sibling.dataset.kwInert = '';
        }
      }
    }
  }

  // After an answer: the focus goes back to the control that fired the event, or, with a
  // dialog open, into the dialog; a dialog that closed gives it back to its opener.
  function restoreFocus(key) {
    applyModality();
    const dialog = openDialog();
    let target = resolve(key);
    if (dialog) {
      if (!(target && dialog.contains(target))) {
        if (key) dialogOpener = key;
        target = dialog.querySelector('input:checked') || focusables(dialog)[0];
      }
    } else {
      target = target || resolve(dialogOpener);
      dialogOpener = null;
    }
    if (target) target.focus();
  }

  // Every event the page sends starts with a click or a change of one of these elements.
  function noteFired(e) {
    const el = e.target.closest && e.target.closest('[data-kw-event], select[data-kw-jump]');
    if (!el) return;
    lastFired = focusKey(el);
  }
  document.addEventListener('click', noteFired, true);
  document.addEventListener('change', noteFired, true);

  // The one live region. It reads, without moving the focus: a new status text, the draw
  // shown after a date change, a new chart, and the balance's total after a recount; each
  // only when an answer brought it anew.
  let live = null;
  const swapped = new Set();

  function textOf(id) {
    const el = document.getElementById(id);
    return el ? el.textContent.replace(/\s+/g, ' ').trim() : '';
  }

  function statusText() { return textOf('Status'); }

  // "Summe: 3 Zweier, 1 Dreier; beste Ziehung 22.09.2012: ..." from the balance's last row.
  function balanceTotal() {
    const table = document.getElementById('Bilanz');
    const total = table && table.querySelector('tbody tr:last-child');
    if (!total) return '';
    const heads = [...table.querySelectorAll('thead th')].map((th) => th.textContent.trim());
    const cells = [...total.children].map((c) => c.textContent.trim());
    const counts = [];
    for (let i = 1; i < cells.length - 1; ++i) {
      if (cells[i] !== '' && cells[i] !== '0') counts.push(cells[i] + ' ' + heads[i]);
    }
    return cells[0] + ': ' + (counts.length ? counts.join(', ') : 'keine Treffer') +
      '; ' + heads[cells.length - 1] + ' ' + cells[cells.length - 1];
  }

  function announce(parts) {
    const text = parts.filter(Boolean).join('. ');
    if (!live || !text) return;
    // Emptied first, so that the same text as before is read again.
    live.textContent = '';
    setTimeout(function () { live.textContent = text; }, 100);
  }

  document.addEventListener('htmx:oobBeforeSwap', function (e) {
    if (e.detail.target && e.detail.target.id) swapped.add(e.detail.target.id);
  });

  function announceSwapped() {
    const parts = [];
    if (swapped.has('Status')) parts.push(statusText());
    if (swapped.has('Ziehungssatz')) parts.push(textOf('Ziehungssatz'));
    if (swapped.has('IWImage1')) {
      const chart = document.querySelector('#IWImage1 img');
      if (chart && chart.alt) parts.push('Diagramm: ' + chart.alt);
    }
    if (swapped.has('Bilanz')) parts.push(balanceTotal());
    swapped.clear();
    announce(parts);
  }

  // A submitted event's answer may open or close a dialog; the page was locked meanwhile, so
  // the focus goes where the event leaves it, as after a page load.
  document.addEventListener('kw:submitted', function () { restoreFocus(lastFired); });

  document.addEventListener('htmx:afterOnLoad', function () {
    announceSwapped();
    applyModality();
    if (focusLost()) {
      const target = resolve(lastFired);
      if (target) target.focus();
    }
  });

  function isoDay(iso, days) {
    const date = new Date(Date.parse(iso + 'T00:00:00Z') + days * 86400000);
    return date.toISOString().slice(0, 10);
  }

  // Arrow keys move the focus between the days of the shown month.
  function moveInCalendar(day, key) {
    const steps = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -7, ArrowDown: 7 };
    if (!(key in steps)) return false;
    const grid = day.closest('table');
    const next = grid.querySelector('td[data-date="' + isoDay(day.dataset.date, steps[key]) + '"]');
    if (next && !next.classList.contains('kw-other')) {
      day.tabIndex = -1;
      next.tabIndex = 0;
      next.focus();
    }
    return true;
  }

  // The arrow keys, Home and End go from tab to tab and show it (the ARIA tabs pattern).
  function moveInTabBar(tab, key) {
    const tabs = [...tab.parentElement.querySelectorAll(':scope > [role=tab]')];
    const at = tabs.indexOf(tab);
    const to = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: tabs.length - 1 }[key];
    if (to === undefined) return false;
    const next = tabs[(to + tabs.length) % tabs.length];
    next.click();
    next.focus();
    return true;
  }

  function trapTab(dialog, e) {
    const inside = focusables(dialog);
    if (inside.length === 0) return;
    const first = inside[0];
    const last = inside[inside.length - 1];
    if (e.shiftKey && document.activeElement === first) {
      e.preventDefault();
      last.focus();
    } else if (!e.shiftKey && document.activeElement === last) {
      e.preventDefault();
      first.focus();
    }
  }

  document.addEventListener('keydown', function (e) {
    const el = e.target;
    const dialog = openDialog();
    if (dialog && e.key === 'Escape') {
      const cancel = dialog.querySelector('[data-kw-cancel]');
      if (cancel) { e.preventDefault(); cancel.click(); }
      return;
    }
    if (dialog && e.key === 'Tab') { trapTab(dialog, e); return; }
    if (!el.matches) return;
    if (el.matches('td.kw-day[data-kw-event]')) {
      if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); el.click(); }
      else if (moveInCalendar(el, e.key)) e.preventDefault();
    } else if (el.matches('[role=tab]')) {
      if (moveInTabBar(el, e.key)) e.preventDefault();
    } else if (el.matches('[role=button]:not([data-kw-event])') && (e.key === 'Enter' || e.key === ' ')) {
      e.preventDefault();
      el.click();
    }
  });

  // The tab bar's one Tab stop follows the active tab.
  document.addEventListener('click', function (e) {
    const tab = e.target.closest && e.target.closest('[role=tab]');
    if (!tab) return;
    tab.parentElement.querySelectorAll(':scope > [role=tab]').forEach(function (t) {
      t.tabIndex = t === tab ? 0 : -1;
    });
  });

  document.addEventListener('DOMContentLoaded', function () {
    live = document.createElement('div');
    live.id = 'kw-live';
    live.className = 'kw-sr';
    live.setAttribute('role', 'status');
    live.setAttribute('aria-live', 'polite');
    document.body.appendChild(live);
    restoreFocus(null);
    // A page that loads with a status text of its own (a restored session) reads it once
    // the region is known.
    announce([statusText()]);
  });
})();
