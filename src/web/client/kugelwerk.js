// The browser side of the page protocol: sends control events, shows alerts in order,
// plays sounds that arrive with auto-play, follows replace-mode redirects, switches tabs,
// keeps the page's snapshot and hands it back when the session is gone, and scales the page
// to screens narrower than designed (phones have a layout of their own). htmx does the
// asynchronous swaps.
(function () {
  'use strict';

  const kDesignWidth = 915;
  // Phones get a layout of their own (phone.css, the same width) instead of the scaled page.
  const kPhoneQuery = window.matchMedia('(max-width: 699px)');
  let queue = Promise.resolve();
  let pending = 0;
  // While a submitted event's answer is applied: its messages wait until the page is free.
  let submitting = false;

  // The browser keeps a snapshot of what the player set up and hands it back on a page that
  // starts afresh: the session it belonged to is gone (a restart, an eviction, the idle time, a
  // lost instance), and the server starts one from it. The server sends the snapshot when the
  // page does not show all of it (the tips); the values the page shows, the browser reads
  // from the page into it after every answer, so most answers need to bring none.
  const kSnapshotStore = 'kw-snapshot';
  // Set while a restore's page loads: a browser that keeps no cookie must not restore forever.
  const kRestoringStore = 'kw-restoring';

  function form() { return document.getElementById('kw-form'); }
  function eventUrl() { return form().getAttribute('action'); }
  function pageUrl() { return eventUrl().replace(/event$/, ''); }

  // Where cookies and site data are blocked, the storages throw (SecurityError): nothing is kept.
  function stored(area, key) {
    try { return window[area].getItem(key); } catch (e) { return null; }
  }
  function store(area, key, value) {
    try {
      if (value === null) window[area].removeItem(key); else window[area].setItem(key, value);
    } catch (e) { /* kept nowhere */ }
  }

  // Whether the browser keeps cookies for this page: some report navigator.cookieEnabled while
  // their settings block every cookie, so a cookie of our own must come back.
  function cookiesKept() {
    if (!navigator.cookieEnabled) return false;
    const probe = 'kw_cookie_probe=1';
    document.cookie = probe + '; path=/; SameSite=Lax';
    const kept = document.cookie.split('; ').includes(probe);
    document.cookie = probe + '; path=/; SameSite=Lax; max-age=0';
    return kept;
  }

  // As the server encodes a snapshot's values: letters, digits and "-._~" as they are.
  function encodeValue(text) {
    return encodeURIComponent(text).replace(/[!'()*]/g, function (c) {
      return '%' + c.charCodeAt(0).toString(16).toUpperCase();
    });
  }

  // The value a kept control shows in the page, as the server writes it into a snapshot: an
  // edit's text, a tick as 1 or 0, a calendar's date, a tab control's active tab. Undefined
  // where the page shows none: the server's value stands.
  function shownValue(name) {
    const el = document.getElementById(name);
    if (!el) return undefined;
    if (el.dataset.date !== undefined) return el.dataset.date;
    if (el.dataset.active !== undefined) return el.dataset.active;
    const box = el.querySelector(':scope > input[type=checkbox]');
    if (box) return box.checked ? '1' : '0';
    if (el.tagName === 'INPUT' && el.name === name) return el.value;
    return undefined;
  }

  // The server's last snapshot with the values as the page shows them now. Its fields named
  // with "_" (the version, the tips) are the server's own.
  function currentSnapshot(sent) {
    return sent.split('&').map(function (field) {
      const equals = field.indexOf('=');
      if (field.startsWith('_') || equals < 0) return field;
      let name;
      try { name = decodeURIComponent(field.slice(0, equals)); } catch (e) { return field; }
      const value = shownValue(name);
      return value === undefined ? field : field.slice(0, equals + 1) + encodeValue(value);
    }).join('&');
  }

  function keepSnapshot() {
    const el = document.getElementById('kw-snapshot');
    if (el && el.dataset.snapshot !== undefined) {
      store('localStorage', kSnapshotStore, currentSnapshot(el.dataset.snapshot));
    }
  }

  // Tells the server which snapshot the page holds, so that it sends none while it holds
  // the present one.
  function postKept(values) {
    const el = document.getElementById('kw-snapshot');
    if (el && el.dataset.snapshot !== undefined && el.dataset.kept !== undefined) {
      values._kept = el.dataset.kept;
    }
  }

  // True when the page is being replaced by the restored one; where the server does not take
  // the snapshot (too many new sessions, no room, no answer) the page goes on with `otherwise`.
  function restoreKept(otherwise) {
    const el = document.getElementById('kw-snapshot');
    const snapshot = stored('localStorage', kSnapshotStore);
    const again = stored('sessionStorage', kRestoringStore);
    store('sessionStorage', kRestoringStore, null);
    // A page in use is newer than anything kept.
    if (!el || el.dataset.snapshot !== undefined || !snapshot || again) return false;
    store('sessionStorage', kRestoringStore, '1');
    // The page that starts afresh stays out of sight: its note says nothing could be
    // restored, which is only so if the server refuses the snapshot.
    document.body.classList.add('kw-locked', 'kw-restoring');
    fetch(eventUrl().replace(/event$/, 'restore'), {
      method: 'POST',
      credentials: 'same-origin',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ snapshot: snapshot }),
    }).then(function (answer) {
      if (answer.ok) { location.replace(pageUrl()); return; }
      throw new Error(String(answer.status));
    }).catch(function () {
      // The page as it is stays usable; a later load tries again.
      store('sessionStorage', kRestoringStore, null);
      document.body.classList.remove('kw-locked', 'kw-restoring');
      otherwise();
    });
    return true;
  }

  function setBusy(delta) {
    pending += delta;
    document.body.classList.toggle('kw-busy', pending > 0);
  }

  function eventValues(el) {
    const owner = el.id ? el : el.closest('[id]');
    const values = { _control: owner.id, _event: el.dataset.kwEvent };
    for (const key of ['row', 'col', 'date', 'year', 'month']) {
      if (el.dataset[key] !== undefined) values[key] = el.dataset[key];
    }
    return values;
  }

  // The control an event came from shows that it works until its answer is in: marked,
  // with "Bitte warten …" and a spinner beside it, where the player is looking. Returns
  // the function that takes the marks off again.
  function showWorking(el) {
    const note = document.createElement('div');
    note.className = 'kw-wait';
    // Seen beside the control; the page's one live region reads what the answer brings.
    note.setAttribute('aria-hidden', 'true');
    note.textContent = 'Bitte warten …';
    document.body.appendChild(note);
    el.classList.add('kw-working');
    const box = el.getBoundingClientRect();
    const size = note.getBoundingClientRect();
    let left = box.right + 6;
    if (left + size.width > document.documentElement.clientWidth) left = box.left - size.width - 6;
    note.style.left = Math.max(2, left) + 'px';
    note.style.top = Math.max(2, box.top + (box.height - size.height) / 2) + 'px';
    return function () { el.classList.remove('kw-working'); note.remove(); };
  }

  // Asynchronous events run one after the other, each posting the inputs as they are
  // when it is sent.
  function sendAsync(values, el) {
    values._mode = 'async';
    const done = showWorking(el);
    queue = queue.then(function () {
      setBusy(1);
      postKept(values);
      return htmx.ajax('POST', eventUrl(), { source: form(), values: values, swap: 'none' })
        .catch(function () {})
        .finally(function () { setBusy(-1); done(); processMessages(); });
    });
  }

  // Submitting events lock the page until their answer is in. It brings what changed, as an
  // asynchronous event's answer does; the page is free again before its messages show, as
  // it would be once a new page had loaded.
  function submit(values, el) {
    document.body.classList.add('kw-locked');
    const done = showWorking(el);
    values._mode = 'submit';
    queue = queue.then(function () {
      submitting = true;
      postKept(values);
      return htmx.ajax('POST', eventUrl(), { source: form(), values: values, swap: 'none' })
        .catch(function () {})
        .finally(function () {
          submitting = false;
          document.body.classList.remove('kw-locked');
          done();
          document.dispatchEvent(new CustomEvent('kw:submitted'));
          // A page loaded anew would play every sound that is set to play by itself.
          document.querySelectorAll('audio[autoplay][data-kw-played]').forEach(function (audio) {
            delete audio.dataset.kwPlayed;
            audio.currentTime = 0;
          });
          processMessages();
        });
    });
  }

  function fire(el) {
    const values = eventValues(el);
    if (el.hasAttribute('data-kw-submit')) submit(values, el); else sendAsync(values, el);
  }

  // A calendar's month and year choice turn it to the chosen month at once.
  function jumpToMonth(select) {
    const calendar = select.closest('.kw-calendar');
    const chosen = function (part) {
      return calendar.querySelector('select[data-kw-jump="' + part + '"]').value;
    };
    sendAsync({ _control: calendar.id, _event: 'monthchange', year: chosen('year'),
                month: chosen('month') }, select);
  }

  // A "?" opens its help bubble and closes any other; a click elsewhere or Escape closes it.
  function closeHelp() {
    document.querySelectorAll('.kw-help-button[aria-expanded="true"]').forEach(function (b) {
      b.setAttribute('aria-expanded', 'false');
      b.parentElement.classList.remove('kw-help-open');
      const text = document.getElementById(b.getAttribute('aria-controls'));
      if (text) text.hidden = true;
    });
  }

  function toggleHelp(button) {
    const opening = button.getAttribute('aria-expanded') !== 'true';
    closeHelp();
    if (!opening) return;
    button.setAttribute('aria-expanded', 'true');
    button.parentElement.classList.add('kw-help-open');  // above the other "?"s
    document.getElementById(button.getAttribute('aria-controls')).hidden = false;
  }

  function switchTab(button) {
    const tabs = button.closest('.kw-tabs');
    const index = Number(button.dataset.kwTab);
    tabs.dataset.active = String(index);
    tabs.querySelector(':scope > input[type=hidden]').value = String(index);
    tabs.querySelectorAll(':scope > .kw-tabbar > .kw-tab').forEach(function (tab, i) {
      tab.classList.toggle('kw-active', i === index);
      tab.setAttribute('aria-selected', i === index ? 'true' : 'false');
    });
    tabs.querySelectorAll(':scope > .kw-tabpage').forEach(function (page, i) {
      page.classList.toggle('kw-inactive', i !== index);
      if (i === index) announceShown(page);
    });
  }

  // A tab page whose content the server makes when it is shown (data-kw-show) hears of it.
  // Its tab shows that it works.
  function announceShown(page) {
    if (!page.hasAttribute('data-kw-show')) return;
    const tab = page.parentElement.querySelector(':scope > .kw-tabbar > .kw-tab.kw-active');
    sendAsync({ _control: page.id, _event: 'click' }, tab || page);
  }

  function processMessages() {
    const box = document.getElementById('kw-messages');
    if (box) {
      box.querySelectorAll('.kw-alert').forEach(function (el) {
        el.remove();
        window.alert(el.textContent);
      });
      const redirect = box.querySelector('.kw-redirect');
      if (redirect) { redirect.remove(); location.replace(redirect.dataset.url); }
    }
    document.querySelectorAll('audio[autoplay]:not([data-kw-played])').forEach(function (audio) {
      audio.dataset.kwPlayed = '1';
      audio.play().catch(function () {});
    });
  }

  function scaleToScreen() {
    const scale = kPhoneQuery.matches
      ? 1 : Math.min(1, document.documentElement.clientWidth / kDesignWidth);
    form().style.zoom = scale < 1 ? String(scale) : '';
  }

  document.addEventListener('click', function (e) {
    const help = e.target.closest('.kw-help-button');
    if (help) { toggleHelp(help); return; }
    if (!e.target.closest('.kw-help-text')) closeHelp();
    const tab = e.target.closest('[data-kw-tab]');
    if (tab) { switchTab(tab); return; }
    const el = e.target.closest('[data-kw-event]');
    if (!el || el.dataset.kwEvent === 'change' || document.body.classList.contains('kw-locked')) {
      return;
    }
    e.preventDefault();
    fire(el);
  });

  document.addEventListener('change', function (e) {
    const el = e.target;
    if (!el.matches) return;
    if (el.matches('input[data-kw-event="change"]')) fire(el);
    else if (el.matches('select[data-kw-jump]')) jumpToMonth(el);
  });

  document.addEventListener('keydown', function (e) {
    if (e.key === 'Escape') {
      const open = document.querySelector('.kw-help-button[aria-expanded="true"]');
      if (open) { closeHelp(); open.focus(); }
      return;
    }
    if (e.key !== 'Enter' && e.key !== ' ') return;
    const el = e.target;
    if (el.matches('input.kw-edit') && e.key === 'Enter') {
      e.preventDefault();
      el.blur();  // a changed value fires its change event
      el.focus();  // and the keyboard stays where it was
    } else if (el.matches('[role=button][data-kw-event]')) {
      e.preventDefault();
      el.click();
    }
  });

  document.addEventListener('htmx:oobAfterSwap', function () {
    keepSnapshot();
    if (!submitting) processMessages();
  });

  // The page as loaded and kept: tabs that make their content when shown hear of it, the page
  // fits the screen, and the answer's messages show.
  function startPage() {
    keepSnapshot();
    document.querySelectorAll('.kw-tabpage[data-kw-show]:not(.kw-inactive)').forEach(announceShown);
    scaleToScreen();
    window.addEventListener('resize', scaleToScreen);
    processMessages();
  }

  document.addEventListener('DOMContentLoaded', function () {
    // Enter in an edit must not post the form; events are sent by the code above.
    form().addEventListener('submit', function (e) { e.preventDefault(); });
    // Without cookies no session lasts past its first answer: the page says so.
    if (!cookiesKept()) {
      document.getElementById('kw-cookie-note').hidden = false;
    } else if (restoreKept(startPage)) {
      return;
    }
    startPage();
  });
})();
