// What a first visit costs a browser with an empty cache: the bytes on the wire (headers and
// bodies as sent, compressed where they were), every address once, and the chart of the hidden
// tab only when its tab is shown.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory, drawFile } from './harness.mjs';

// A history up to today: the page opens on the newest draw, as for a player. Its additional
// number (hidden since 2013) is none of the shown numbers, so its picture would be fetched
// for nothing if a hidden picture were fetched.
const isoDay = (daysAgo) => new Date(Date.now() - daysAgo * 86400000).toISOString().slice(0, 10);
const env = serve({ draws: Buffer.concat([demoHistory(isoDay(7)), drawFile([
  { date: isoDay(0), numbers: [4, 11, 19, 27, 33, 45], additional: 9, superNumber: 3 }])]) });

const kBudget = 60 * 1024;
const kChart = /\/image\/IWImage1\//;

// Opens the page in a fresh context and records each request's address and its transferred
// bytes as the browser's network panel counts them, the iframe's requests included.
async function visit({ context, deviceScaleFactor }) {
  const page = await context.newPage();
  const network = await context.newCDPSession(page);
  await network.send('Network.enable');
  const requests = new Map();
  network.on('Network.requestWillBeSent', (e) => {
    if (!e.request.url.startsWith('data:')) requests.set(e.requestId, { url: e.request.url, bytes: 0 });
  });
  network.on('Network.loadingFinished', (e) => {
    const request = requests.get(e.requestId);
    if (request) request.bytes = e.encodedDataLength;
  });
  await page.goto(env.server.url, { waitUntil: 'networkidle' });
  const fetched = () => [...requests.values()];
  const total = () => fetched().reduce((sum, r) => sum + r.bytes, 0);
  const report = () => `${fetched().length} requests, ${total()} bytes at ratio ${deviceScaleFactor}:\n` +
    fetched().map((r) => `${String(r.bytes).padStart(7)}  ${r.url.replace(env.server.base, '')}`).join('\n');
  return { page, fetched, total, report };
}

function fetchedTwice(fetched) {
  const urls = fetched.map((r) => r.url);
  return urls.filter((url, i) => urls.indexOf(url) !== i);
}

async function withContext(deviceScaleFactor, fn) {
  const context = await env.browser.newContext({ viewport: { width: 940, height: 600 }, deviceScaleFactor });
  try {
    return await fn(context);
  } finally {
    await context.close();
  }
}

// The budget holds for a screen of one pixel to a CSS pixel; a screen of twice the pixels
// fetches the balls and arrows drawn for it, and its figure is reported beside.
for (const deviceScaleFactor of [1, 2]) {
  test(`a first visit at pixel ratio ${deviceScaleFactor} fetches nothing twice, not the hidden chart, and at ratio 1 at most 60 KB`, { timeout: 60000 }, async (t) => {
    await withContext(deviceScaleFactor, async (context) => {
      const first = await visit({ context, deviceScaleFactor });
      t.diagnostic(first.report());
      assert.deepEqual(fetchedTwice(first.fetched()), [], first.report());
      assert.equal(first.fetched().filter((r) => kChart.test(r.url)).length, 0, first.report());
      // The shown balls are all there, each the one drawn for the screen's pixels; the hidden
      // ones are not fetched.
      const balls = await first.page.$$eval('#IWRegion1 img[id^="Zahl"]',
        (imgs) => imgs.map((img) => ({ hidden: img.hidden, src: img.currentSrc || img.src,
          complete: img.complete, width: img.naturalWidth })));
      const shown = balls.filter((ball) => !ball.hidden);
      assert.ok(shown.length >= 6, JSON.stringify(balls));
      for (const ball of shown) {
        assert.ok(ball.complete && ball.width === 65, JSON.stringify(ball));
        assert.match(new URL(ball.src).pathname, deviceScaleFactor === 2 ? /\d@2x\.png$/ : /\d\.png$/);
      }
      const picture = (src) => new URL(src).pathname.replace('@2x', '');
      const shownPictures = shown.map((ball) => picture(ball.src));
      const hidden = balls.filter((b) => b.hidden && !shownPictures.includes(picture(b.src)));
      assert.deepEqual(hidden.map((ball) => picture(ball.src)), ['/zahlen/zahl9.png']);
      for (const ball of hidden) assert.equal(ball.width, 0, JSON.stringify(ball));
      assert.ok(!first.fetched().some((r) => r.url.includes('/zahlen/zahl9')), first.report());
      if (deviceScaleFactor === 1) assert.ok(first.total() <= kBudget, first.report());
    });
  });
}

test('the chart is fetched once, when its tab is shown', { timeout: 60000 }, async () => {
  await withContext(1, async (context) => {
    const first = await visit({ context, deviceScaleFactor: 1 });
    await first.page.click('#IWTabControl1-tab2');
    await first.page.waitForFunction(() => {
      const img = document.querySelector('#IWImage1 img');
      return img && img.complete && img.naturalWidth > 0;
    });
    await first.page.waitForLoadState('networkidle');
    assert.equal(first.fetched().filter((r) => kChart.test(r.url)).length, 1, first.report());
    assert.deepEqual(fetchedTwice(first.fetched()), [], first.report());
  });
});
