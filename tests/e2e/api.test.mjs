// The JSON API and the calendar feed: every answer fits the API's own OpenAPI description,
// a past draw is cached for good, bad input gets a German error, the calendar parses, and a
// check of 48 tips counts what the Trefferbilanz tab shows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { serve, demoHistory, dayCount, submitted } from './harness.mjs';

const require = createRequire(import.meta.url);
const OpenAPIResponseValidator = require('openapi-response-validator').default;
const OpenAPISchemaValidator = require('openapi-schema-validator').default;
const ICAL = require('ical.js');

const env = serve({ draws: demoHistory('2026-12-12') });
const api = (path) => env.server.base + '/api/v1' + path;

let description;
async function openApi() {
  if (!description) description = await (await fetch(api('/openapi.json'))).json();
  return description;
}

// The answer's body, after checking it against the description of its path and method.
async function validated(response, path, method = 'get') {
  const doc = await openApi();
  const operation = doc.paths[path]?.[method];
  assert.ok(operation, `${method} ${path} is described`);
  const status = String(response.status);
  assert.ok(operation.responses[status], `${method} ${path} describes ${status}`);
  const responses = {};
  for (const [code, r] of Object.entries(operation.responses)) {
    responses[code] = r.$ref ? doc.components.responses[r.$ref.split('/').pop()] : r;
  }
  const text = await response.text();
  if (status === '304') return null;
  const body = response.headers.get('content-type').startsWith('application/json') ? JSON.parse(text) : text;
  const validator = new OpenAPIResponseValidator({ responses, components: doc.components });
  const errors = validator.validateResponse(status, body);
  assert.equal(errors, undefined, `${method} ${path} ${status}: ${JSON.stringify(errors)}\n${text.slice(0, 300)}`);
  return body;
}

test('the description is valid OpenAPI 3', { timeout: 60000 }, async () => {
  const result = new OpenAPISchemaValidator({ version: 3 }).validate(await openApi());
  assert.deepEqual(result.errors, []);
});

test('draws: the latest is short-lived, a past one immutable with 304, bad input a German 400', { timeout: 60000 }, async () => {
  const latest = await fetch(api('/draws/latest'));
  assert.equal(latest.status, 200);
  assert.equal(latest.headers.get('content-type'), 'application/json; charset=utf-8');
  assert.equal(latest.headers.get('cache-control'), 'public, max-age=60');
  assert.equal(latest.headers.get('access-control-allow-origin'), '*');
  assert.equal(latest.headers.get('set-cookie'), null);
  const draw = await validated(latest, '/draws/latest');
  assert.deepEqual(draw.numbers, [...draw.numbers].sort((a, b) => a - b));

  const page = await validated(await fetch(api('/draws?from=2026-01-01&limit=5')), '/draws');
  assert.equal(page.draws.length, 5);
  assert.equal(page.draws[0].date, draw.date);
  assert.ok(page.draws.every((d, i) => i === 0 || d.date < page.draws[i - 1].date), 'newest first');
  const next = await validated(await fetch(env.server.base + page.next), '/draws');
  assert.ok(next.draws[0].date < page.draws[4].date);

  const past = await fetch(api('/draws/' + page.draws[4].date));
  assert.match(past.headers.get('cache-control'), /immutable/);
  await validated(past, '/draws/{date}');
  const tag = past.headers.get('etag');
  const again = await fetch(api('/draws/' + page.draws[4].date), { headers: { 'If-None-Match': tag } });
  assert.equal(again.status, 304);
  await validated(again, '/draws/{date}');

  for (const [path, described, status] of [
    ['/draws/2026-13-01', '/draws/{date}', 400],
    ['/draws/2026-12-08', '/draws/{date}', 404],  // a Tuesday
    ['/draws?limit=5000', '/draws', 400],
    ['/draws?to=morgen', '/draws', 400],
  ]) {
    const response = await fetch(api(path));
    assert.equal(response.status, status, path);
    const body = await validated(response, described);
    assert.match(body.error, /[a-zäöüß]/, 'a German text');
  }
});

test('a wheel answers as described; bad input gets a German 400', { timeout: 60000 }, async () => {
  const wheel = await validated(await fetch(api('/wheel?numbers=1,2,3,4,5,6,7,8,9,10,11,12&t=3&m=3')), '/wheel');
  assert.equal(wheel.proven, true);
  assert.equal(wheel.tips.length, 15);
  const bad = await fetch(api('/wheel?numbers=1,2,3&t=3&m=6'));
  assert.equal(bad.status, 400);
  assert.match((await validated(bad, '/wheel')).error, /[a-zäöüß]/, 'a German text');
});

test('the calendar lists the coming Wednesdays and Saturdays, each with the Annahmeschluss', { timeout: 60000 }, async () => {
  const response = await fetch(api('/draws.ics'));
  assert.equal(response.status, 200);
  assert.match(response.headers.get('content-type'), /^text\/calendar/);
  const text = await validated(response, '/draws.ics');
  const calendar = new ICAL.Component(ICAL.parse(text));
  const zone = new ICAL.Timezone(calendar.getFirstSubcomponent('vtimezone'));
  assert.equal(zone.tzid, 'Europe/Berlin');
  const events = calendar.getAllSubcomponents('vevent').map((c) => new ICAL.Event(c));
  assert.equal(events.length, 16, 'eight weeks');
  for (const event of events) {
    const start = event.startDate;
    assert.ok([4, 7].includes(start.dayOfWeek()), 'Wednesday or Saturday');
    assert.equal(`${start.hour}:${start.minute}`, start.dayOfWeek() === 4 ? '18:25' : '19:25');
    const alarm = event.component.getFirstSubcomponent('valarm');
    assert.equal(alarm.getFirstPropertyValue('trigger').toSeconds(), -25 * 60);
    assert.match(alarm.getFirstPropertyValue('description'), /^Annahmeschluss .* um 1[89]:00 Uhr$/);
  }
});

test('a check of 48 tips counts what the Trefferbilanz shows; bad checks get a German 400', { timeout: 120000 }, async () => {
  await env.visit(async ({ page }) => {
    await page.click('#IWTabControl1 > .kw-tabbar > [data-kw-tab="1"]');
    await page.fill('#Startwert', '1234');
    await page.click('#IWTabControl1 > .kw-tabbar > [data-kw-tab="0"]');
    await page.fill('#Updown9', '48');
    await submitted(page, () => page.click('#BitBtn4'));
    const tips = await page.$$eval('#IWGrid1 tbody tr',
      (trs) => trs.map((tr) => [...tr.cells].slice(1, 7).map((c) => Number(c.textContent))));
    assert.equal(tips.length, 48);
    await page.click('#IWTabControl1 > .kw-tabbar > [data-kw-tab="3"]');
    await page.waitForFunction(() => document.querySelectorAll('#Bilanz tbody tr').length === 49);
    const rows = (id) => page.$$eval(`#${id} tbody tr`, (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
    const results = await rows('Bilanz');
    const classes = await rows('BilanzKlassen');
    const after = dayCount(await page.getAttribute('#IWCalendar2', 'data-date'));
    const from = new Date(Date.UTC(1899, 11, 30) + (after + 1) * 86400000).toISOString().slice(0, 10);
    const to = await page.getAttribute('#IWCalendar1', 'data-date');

    const response = await fetch(api('/check'), {
      method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ tips, superzahl: null, from, to }),
    });
    assert.equal(response.status, 200);
    assert.equal(response.headers.get('cache-control'), 'no-store');
    const answer = await validated(response, '/check', 'post');
    const kResults = ['6+SZ', '6', '5+ZZ', '5+SZ', '5', '4+ZZ', '4+SZ', '4', '3+ZZ', '3+SZ', '3', '2+SZ'];
    assert.match(await page.textContent('#BilanzZeitraum'), new RegExp(`^${answer.draws} Ziehungen`));
    answer.tips.forEach((tip, t) => {
      assert.deepEqual(kResults.map((r) => String(tip.results[r])), results[t].slice(1, 13), `tip ${t + 1}`);
      assert.deepEqual([1, 2, 3, 4, 5, 6, 7, 8, 9].map((c) => String(tip.classes[c])), classes[t].slice(1), `tip ${t + 1}`);
    });
  });

  for (const [body, status] of [
    ['{"tips":[[1,2,3,4,5,5]]}', 400],
    ['nicht json', 400],
    [JSON.stringify({ tips: Array(1001).fill([1, 2, 3, 4, 5, 6]) }), 413],
  ]) {
    const response = await fetch(api('/check'), { method: 'POST', body });
    assert.equal(response.status, status, body.slice(0, 40));
    const error = await validated(response, '/check', 'post');
    assert.match(error.error, /Tipp|JSON|Tipps/);
  }
  const crossSite = await fetch(api('/check'), {
    method: 'POST', body: '{"tips":[[1,2,3,4,5,6]]}', headers: { Origin: 'https://fremd.example' },
  });
  assert.equal(crossSite.status, 403);
  await validated(crossSite, '/check', 'post');
});
