// Charts drawn for the screen that shows them: on a phone the narrow chart at the phone's
// pixel ratio, shown pixel for pixel with labels and caption of 12 CSS px at least; and
// addresses that name their picture, so that a browser's cache never shows another one.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, demoHistory, startServer, launchBrowser, openPage } from './harness.mjs';
import { phone } from './access.mjs';

const env = serve({ draws: demoHistory('2017-09-30') });

const kButtons = ['#IWGradButton3', '#IWGradButton4', '#IWGradButton2', '#IWGradButton5', '#Dreier'];

// The shown picture: its address, its size on the screen and in its own pixels, and the
// heights (in CSS px) of the bottom axis's labels and of the caption's tallest line, measured
// from its pixels: rows of dark grey ink below the axis line, and of navy ink below them.
function measureChart() {
  const img = document.querySelector('#IWImage1 img');
  const ratio = window.devicePixelRatio;
  const canvas = document.createElement('canvas');
  canvas.width = img.naturalWidth * ratio;
  canvas.height = img.naturalHeight * ratio;
  const context = canvas.getContext('2d');
  context.drawImage(img, 0, 0, canvas.width, canvas.height);
  const { data, width, height } = context.getImageData(0, 0, canvas.width, canvas.height);
  const rows = (test) => {
    const counts = [];
    for (let y = 0; y < height; ++y) {
      let count = 0;
      for (let x = 0; x < width; ++x) {
        const i = (y * width + x) * 4;
        if (test(data[i], data[i + 1], data[i + 2])) ++count;
      }
      counts.push(count);
    }
    return counts;
  };
  const dark = rows((r, g, b) => r < 0x70 && g < 0x70 && b < 0x70);
  const navy = rows((r, g, b) => r < 0x50 && g < 0x50 && b > 0x60);
  // Runs of rows with ink, from `from` on.
  const runs = (counts, from) => {
    const found = [];
    for (let y = from; y < height; ++y) {
      if (counts[y] === 0) continue;
      const start = y;
      while (y < height && counts[y] > 0) ++y;
      found.push({ start, rows: y - start });
    }
    return found;
  };
  // The axis line is the lowest row of dark ink across most of the picture.
  let axis = 0;
  for (let y = 0; y < height; ++y) if (dark[y] > width / 2) axis = y;
  // Below it: the ticks, touching it, then the labels.
  const below = runs(dark, axis + 1).filter((run) => run.start > axis + 1 || run.rows > 1);
  const labels = below.find((run) => run.start > axis + 6 * ratio) ?? { rows: 0 };
  const captionLines = runs(navy, axis + 1);
  return {
    src: img.currentSrc,
    shown: { width: img.getBoundingClientRect().width, height: img.getBoundingClientRect().height },
    natural: { width: img.naturalWidth, height: img.naturalHeight },
    labelDigits: labels.rows / ratio,
    captionLine: Math.max(0, ...captionLines.map((run) => run.rows)) / ratio,
  };
}

async function showChart(page, button, before) {
  await page.click(button);
  await page.waitForFunction((src) => {
    const img = document.querySelector('#IWImage1 img');
    return img && img.currentSrc && img.currentSrc !== src && img.complete && img.naturalWidth > 0;
  }, before);
  return page.evaluate(measureChart);
}

// DejaVu Sans's digits stand 0.73 em high, its tallest letters with their descenders about
// 0.95 em: text of 12 px has digits of 8.7 px and lines of some 11 px.
const kDigitsOf12Px = 0.72 * 12;
const kLineOf12Px = 0.9 * 12;

test('on a phone at pixel ratio 3 every chart is the narrow one, pixel for pixel, with text of 12 px and more', async () => {
  await env.visit(async ({ page, context, record }) => {
    await page.click('#IWTabControl1 [data-kw-tab="2"]');
    await page.waitForFunction(() => document.querySelector('#IWImage1 img')?.naturalWidth > 0);
    let before = '';
    for (const button of kButtons) {
      const chart = await showChart(page, button, before);
      assert.match(chart.src, /\/image\/IWImage1\/[0-9a-f]+\/n3\.png$/, button);
      // Shown at its own size: 3 picture pixels to a CSS pixel, as the screen has them.
      assert.deepEqual(chart.natural, { width: 360, height: 420 }, button);
      assert.ok(Math.abs(chart.shown.width - 360) < 0.5 && Math.abs(chart.shown.height - 420) < 0.5,
        `${button}: shown at ${JSON.stringify(chart.shown)}`);
      const bytes = await (await context.request.get(chart.src)).body();
      assert.deepEqual([bytes.readUInt32BE(16), bytes.readUInt32BE(20)], [1080, 1260], button);
      assert.ok(chart.labelDigits >= kDigitsOf12Px, `${button}: labels' digits ${chart.labelDigits} px`);
      assert.ok(chart.captionLine >= kLineOf12Px, `${button}: caption line ${chart.captionLine} px`);
      before = chart.src;
    }
    assert.deepEqual(record.missing, []);
    assert.deepEqual(record.errors, []);
  }, { viewport: phone, deviceScaleFactor: 3 });
});

test('on a desktop at pixel ratio 1 the chart is the designed one of 956 × 546', async () => {
  await env.visit(async ({ page }) => {
    await page.click('#IWTabControl1 [data-kw-tab="2"]');
    await page.waitForFunction(() => document.querySelector('#IWImage1 img')?.naturalWidth > 0);
    // The tab shows another chart first: the click's picture is the one with another address.
    const first = await page.evaluate(() => document.querySelector('#IWImage1 img').currentSrc);
    const chart = await showChart(page, '#IWGradButton5', first);
    assert.match(chart.src, /\/w1\.png$/);
    assert.deepEqual(chart.natural, { width: 956, height: 546 });
    // On the designed page the chart's labels stay as they were: 12 px digits of 9 px.
    assert.ok(chart.labelDigits >= 8 && chart.labelDigits <= 10, `digits ${chart.labelDigits} px`);
  });
});

// Two servers in turn on the same port, one browser with its cache: a chart of another draw
// file has another address, and the old address answers nothing there.
const servers = [];
after(async () => { for (const server of servers) await server.stop(); });

test('after a restart with another draw file no chart address shows an earlier picture', async () => {
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ viewport: { width: 940, height: 600 } });
    const histories = [demoHistory('2017-09-30'), demoHistory('2017-10-07'), demoHistory('2017-10-07')];
    const seen = [];
    let port;
    for (const draws of histories) {
      const server = await startServer({ draws, port });
      servers.push(server);
      port = server.port;
      const { page, record } = await openPage(browser, server.url, { context });
      await page.click('#IWTabControl1 [data-kw-tab="2"]');
      await page.waitForFunction(() => document.querySelector('#IWImage1 img')?.naturalWidth > 0);
      const shown = await page.$eval('#IWImage1 img', (img) => ({ src: img.currentSrc, alt: img.alt }));
      const served = await (await context.request.get(shown.src)).body();
      seen.push({ ...shown, served });
      // What the browser shows is what this server draws for that address.
      const drawn = await page.evaluate(async (src) => {
        const img = document.querySelector('#IWImage1 img');
        const canvas = document.createElement('canvas');
        canvas.width = img.naturalWidth;
        canvas.height = img.naturalHeight;
        canvas.getContext('2d').drawImage(img, 0, 0);
        // The same address with a query the server does not read: fetched anew, past the cache.
        const fresh = new Image();
        fresh.src = `${src}?fresh=${Date.now()}`;
        await fresh.decode();
        const other = document.createElement('canvas');
        other.width = fresh.naturalWidth;
        other.height = fresh.naturalHeight;
        other.getContext('2d').drawImage(fresh, 0, 0);
        return canvas.toDataURL() === other.toDataURL();
      }, shown.src);
      assert.ok(drawn, 'the browser shows another picture than the server draws');
      assert.deepEqual(record.missing, []);
      // The next server is to show its own draws' window, not restore this page's dates from
      // the snapshot the browser keeps; the picture cache is what this test is about.
      await page.evaluate(() => localStorage.clear());
      await page.close();
      await server.stop();
      servers.pop();
    }
    // Another draw file: another picture and another address; the same file again: the same.
    assert.notEqual(seen[0].alt, seen[1].alt);
    assert.notEqual(seen[1].src, seen[0].src);
    assert.equal(seen[2].src, seen[1].src);
    assert.ok(seen[2].served.equals(seen[1].served));
    // The first server's address, asked of a server on another draw file, is not found.
    const server = await startServer({ draws: histories[1], port });
    servers.push(server);
    const { page } = await openPage(browser, server.url, { context });
    const status = await page.evaluate(async (src) => (await fetch(src, { cache: 'no-store' })).status,
      seen[0].src);
    assert.equal(status, 404);
    await context.close();
  } finally {
    await browser.close();
  }
});
