// The main page in a real browser: tabs, titles, controls, clean loading, an asynchronous
// event that changes only its own edit, and a screenshot of every tab.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, drawFile, screenshotPath } from './harness.mjs';

const env = serve({
    draws: drawFile([
      { date: '2017-09-23', numbers: [4, 11, 19, 27, 33, 45], superNumber: 7 },
      { date: '2017-09-27', numbers: [1, 2, 3, 40, 41, 42], superNumber: 0 },
    ]),
  });

const kControls = [
  'IWTabControl1', 'IWRegion1', 'IWImageButton1', 'Zahl1', 'Zahl2', 'Zahl3', 'Zahl4', 'Zahl5',
  'Zahl6', 'Zahl7', 'IWLabel5', 'Zahl8', 'IWImageButton2', 'quersumme', 'IWURLWindow1', 'IWGrid1',
  'IWRegion2', 'IWImageButton3', 'Updown9', 'IWImageButton4', 'BitBtn4', 'Tippverteilung',
  'IWGradButton1', 'Status', 'IWTabControl2', 'IWLabel1', 'IWLabel2', 'IWCalendar1',
  'IWImageButton11', 'IWCalendar2', 'IWImageButton12', 'Label29', 'Label77', 'Label79', 'IWLabel6',
  'IWRegion4', 'IWImageButton5', 'Updown7', 'IWImageButton6', 'CheckBox15', 'CheckBox3',
  'IWImageButton31', 'Updown3', 'IWImageButton32', 'CheckBox24', 'IWImageButton34', 'Updown1',
  'IWImageButton33', 'CheckBox4', 'IWImageButton7', 'Updown4', 'IWImageButton8', 'CheckBox5',
  'IWImageButton9', 'Updown5', 'IWImageButton10', 'CheckBox23', 'IWImageButton21', 'updown11',
  'IWImageButton22', 'CheckBox32', 'CheckBox33', 'IWLabel3', 'IWImageButton35', 'Updown2',
  'IWImageButton36', 'IWLabel4', 'IWImageButton38', 'Updown15', 'IWImageButton37', 'CheckBox25',
  'IWImageButton41', 'Updown16', 'IWImageButton42', 'CheckBox26', 'IWImageButton43', 'Updown17',
  'IWImageButton44', 'CheckBox22', 'IWImageButton39', 'Updown10', 'IWImageButton40', 'CheckBox8',
  'CheckBox18', 'CheckBox14', 'IWImageButton17', 'UpDown14', 'IWImageButton18', 'CheckBox2',
  'IWImageButton15', 'updown12', 'IWImageButton16', 'CheckBox10', 'IWImageButton19', 'Updown13',
  'IWImageButton20', 'CheckBox1', 'CheckBox11', 'CheckBox6', 'Checkbox12', 'CheckBox19',
  'CheckBox9', 'IWImageButton23', 'Updown6', 'IWImageButton24', 'CheckBox30', 'IWImageButton45',
  'Updown19', 'IWImageButton46', 'IWImageButton48', 'Updown20', 'IWImageButton47', 'CheckBox31',
  'IWImageButton49', 'Updown21', 'IWImageButton50', 'IWImageButton51', 'Updown22',
  'IWImageButton52', 'IWRegion3', 'IWGradButton3', 'IWGradButton4', 'IWGradButton2',
  'IWGradButton5', 'Dreier', 'DatumBis', 'IWImage1', 'IWFrame31', 'IWFrameRegion', 'Abbruch', 'OK',
  'IWAudio1', 'Startwert', 'IWTabControl1Page3', 'BilanzZeitraum', 'Superzahl', 'Bilanz',
  'BilanzKlassen',
  ...Array.from({ length: 49 }, (_, i) => `IWCheckBox${i + 1}`),
];

test('the page opens on Lottotipp with its titles, controls and nothing failing', async () => {
  await env.visit(async ({ page, record }) => {
    await page.waitForLoadState('networkidle');
    assert.equal(await page.getAttribute('#IWTabControl1', 'data-active'), '0');
    assert.equal(await page.getAttribute('#IWTabControl2', 'data-active'), '0');
    const outer = await page.$$eval('#IWTabControl1 > .kw-tabbar > .kw-tab', (t) => t.map((e) => e.textContent));
    assert.deepEqual(outer, ['.       Lottotipp       .', '.      Optionen        .', '.       Diagramm      .',
                             '.    Trefferbilanz    .', '.    Systeme    .']);
    const inner = await page.$$eval('#IWTabControl2 > .kw-tabbar > .kw-tab', (t) => t.map((e) => e.textContent));
    assert.deepEqual(inner, ['.       Allgemein      .', '.   Scheinoptimierung   .',
                             '.    Mathematisch    .', '.      Statistisch     .']);
    // Blanks are shown, not collapsed: the titles are as wide as their characters.
    const whiteSpace = await page.$eval('#IWTabControl1 .kw-tab', (e) => getComputedStyle(e).whiteSpace);
    assert.equal(whiteSpace, 'pre');
    const missing = [];
    for (const name of kControls) {
      if ((await page.$(`[id="${name}"]`)) === null) missing.push(name);
    }
    assert.deepEqual(missing, []);
    assert.equal(await page.isVisible('#IWFrame31'), false);
    // Every picture the page names is there.
    const broken = await page.$$eval('img', (imgs) => imgs.filter((i) => i.complete && i.naturalWidth === 0).map((i) => i.src));
    assert.deepEqual(broken, []);
    assert.deepEqual(record.failed, []);
    assert.deepEqual(record.missing, []);
    assert.deepEqual(record.errors, []);
  });
});

test('an asynchronous arrow click changes only its own edit', async () => {
  await env.visit(async ({ page }) => {
    await page.click('#IWTabControl1 [data-kw-tab="1"]');
    await page.click('#IWTabControl2 [data-kw-tab="2"]');
    const [response] = await Promise.all([
      page.waitForResponse((r) => r.url().endsWith('/Kugelwerk/event')),
      page.click('#IWImageButton36'),
    ]);
    const body = await response.text();
    const ids = [...body.matchAll(/ id="([^"]+)"[^>]*hx-swap-oob/g)].map((m) => m[1]);
    // Besides its edit, the page's first event answer carries its snapshot for the browser
    // to keep.
    assert.deepEqual(ids, ['Updown2', 'kw-snapshot', 'kw-messages']);
    await page.waitForFunction(() => document.querySelector('#Updown2').value === '81');
    assert.equal(await page.inputValue('#Updown15'), '270');
    // The answer did not reload the page: the chosen tab is still shown.
    assert.equal(await page.getAttribute('#IWTabControl2', 'data-active'), '2');
  });
});

test('a screenshot of each tab', async () => {
  await env.visit(async ({ page }) => {
    await page.waitForLoadState('networkidle');
    await page.screenshot({ path: screenshotPath('tab-lottotipp') });
    await page.click('#IWTabControl1 [data-kw-tab="1"]');
    for (const [i, name] of ['allgemein', 'scheinoptimierung', 'mathematisch', 'statistisch'].entries()) {
      await page.click(`#IWTabControl2 [data-kw-tab="${i}"]`);
      await page.screenshot({ path: screenshotPath('tab-optionen-' + name) });
    }
    await page.click('#IWTabControl1 [data-kw-tab="2"]');
    await page.screenshot({ path: screenshotPath('tab-diagramm') });
    await page.click('#IWTabControl1 [data-kw-tab="3"]');
    await page.waitForSelector('#Bilanz tbody tr');
    await page.screenshot({ path: screenshotPath('tab-trefferbilanz') });
  });
});

test('on a phone-sized screen the page fits the width', async () => {
  await env.visit(async ({ page }) => {
    await page.waitForLoadState('networkidle');
    const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(scroll <= 390, `page is ${scroll} px wide`);
    await page.screenshot({ path: screenshotPath('phone') });
  }, { viewport: { width: 390, height: 844 } });
});

// Bytes on the wire and the requests that reached the server, from the browser's own record.
async function wireRecord(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  const record = { bytes: 0, fetched: [] };
  const urls = new Map();
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
  cdp.on('Network.responseReceived', (e) => {
    if (!e.response.fromDiskCache && !e.response.fromMemoryCache) record.fetched.push(e.response.url);
  });
  cdp.on('Network.loadingFinished', (e) => { record.bytes += e.encodedDataLength; });
  return record;
}

test('a first visit is small and a second one fetches the page alone', async () => {
  await env.visit(async ({ page, context, record }) => {
    await page.goto('about:blank');
    const wire = await wireRecord(page);
    await page.goto(env.server.url);
    await page.waitForLoadState('networkidle');
    assert.ok(wire.bytes <= 60 * 1024, `first visit: ${wire.bytes} bytes in ${wire.fetched.length} answers`);
    // A new tab, as a visitor who comes back: going to the same address in the same tab
    // would be a reload, which asks the server again on purpose.
    const second = await context.newPage();
    const again = await wireRecord(second);
    await second.goto(env.server.url);
    await second.waitForLoadState('networkidle');
    // The chart's address is the session's and changes with every picture.
    const fetched = again.fetched.filter((u) => !u.includes('/Kugelwerk/image/'));
    assert.deepEqual(fetched, [env.server.url]);
    assert.deepEqual(record.failed, []);
    assert.deepEqual(record.missing, []);
    assert.deepEqual(record.errors, []);
  });
});

test('every icon and start-up picture the head names is there', async () => {
  const html = await (await fetch(env.server.url)).text();
  const links = [...html.matchAll(/<link rel="(?:shortcut icon|apple-touch-icon|apple-touch-startup-image)"[^>]* href="([^"]+)"/g)]
    .map((m) => m[1]);
  assert.equal(links.length, 11);
  for (const link of links) {
    const answer = await fetch(new URL(link, env.server.base));
    assert.equal(answer.status, 200, link);
  }
});
