// Drives the browser build in Debian's headless Chromium, the way a lecturer goes through it:
// the title screen, a sum of two uniform distributions, the language switch, the theory pages,
// resizes and changes of pixel ratio, and "Выход". Reads the canvas's own pixels, at 1600 × 900
// (scale 1600 / 1920) in a page of 1664 × 900, which leaves the "?" its strip. Then as students
// open it: a laptop of pixel ratio 2, a tablet driven by taps, a phone held upright, offline after
// a first visit, a first visit on a slow network, a later file that fails and comes on a retry, a
// file that fails to load and an unknown option in the address.
//
//   node tests/web/web_test.js WEB_DIR OUTPUT_DIR
//
// SUMDEMO_WEB_STEPS, a regular expression, runs only the steps whose names it finds (each step
// that opens a page of its own, such as the frames a second, stands alone).
//
// Every wait has a bound on its tries. A failed step leaves its screenshot in OUTPUT_DIR and is
// named. Screenshots of the title, a pass, the finished sum and a theory page stay there too.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

const [webDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(outDir, { recursive: true });

const WIDTH = 1600;
const HEIGHT = 900;
const PAGE_WIDTH = WIDTH + 64;
const scale = WIDTH / 1920;
// The bytes the first frame may wait for, as a host sends them with gzip.
const FIRST_BUDGET = 550000;
const TRIES = 300;  // waits poll every 100 ms: at most half a minute each
// A page whose program has stopped answers no question, and a question to it waits for ever:
// each try of a wait, and each step as a whole, gives up after these many milliseconds.
const ANSWER_MS = 30000;
const STEP_MS = 300000;
const WHITE = [255, 255, 255];
const BUTTON = [240, 240, 240];
const BAND = [230, 230, 230];
const SUM_GREY = [100, 100, 100];

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

// What a host sends for a file when the browser takes gzip: the build's own .gz beside it (made
// by scripts/web), or, where there is none, the file compressed as a host compresses on the fly.
// Pictures are sent as they are: PNG is compressed already.
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest']);
const gzipCache = new Map();
function gzipped(file) {
  if (!gzipCache.has(file)) {
    gzipCache.set(file, fs.existsSync(`${file}.gz`) ? fs.readFileSync(`${file}.gz`)
      : zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
  }
  return gzipCache.get(file);
}
// The bytes a host sends for a file to a browser that takes gzip.
const servedSize = (file) => (compressible.has(path.extname(file)) ? gzipped(file) : fs.readFileSync(file)).length;

// The sizes of the build as a host sends them with gzip: the first files, the later ones, the
// hall's, and what the service worker keeps for offline use at once (its list in the worker).
function printSizes() {
  const sizes = (files) => files.filter((file) => fs.existsSync(path.join(webDir, file)))
    .map((file) => [file, servedSize(path.join(webDir, file))]);
  const line = (what, files) => {
    const each = sizes(files);
    const total = each.reduce((sum, [, bytes]) => sum + bytes, 0);
    console.log(`web test: ${what}: ${total} bytes with gzip (${each.map(([file, bytes]) => `${file} ${bytes}`).join(', ')})`);
    return total;
  };
  line('the four first files', ['index.html', 'sumdemo.js', 'sumdemo.wasm', 'sumdemo.data']);
  line('the later files', ['sumdemo-later.js', 'sumdemo-later.data']);
  const hall = line('the hall\'s files, fetched when first used', ['sumdemo-hall.js', 'sumdemo-hall.data']);
  const worker = fs.readFileSync(path.join(webDir, 'service-worker.js'), 'utf8');
  const kept = Object.keys(JSON.parse(worker.match(/const FILES = (\{.*\});/)[1]))
    .map((name) => (name === './' ? 'index.html' : name));
  const offline = sizes(kept).reduce((sum, [, bytes]) => sum + bytes, 0);
  console.log(`web test: offline-ready total ${offline} bytes with gzip (the ${kept.length} files the service worker `
    + `keeps at once${hall > 0 ? `; ${offline + hall} once the hall's sizes have been used` : ''})`);
}

// The folder as a static host serves it, on a port of the loopback the system picks: with gzip
// when the browser takes it, over the slow link when there is one.
function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    served.push(name);
    if (altered.has(name)) {
      response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
      response.end(altered.get(name));
      return;
    }
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
    let body = fs.readFileSync(file);
    if (compressible.has(path.extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      headers['Content-Encoding'] = 'gzip';
      body = gzipped(file);
    }
    response.writeHead(200, { ...headers, 'Content-Length': body.length });
    if (link) overLink(response, body);
    else response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A slow link between the server and every client, the page and its service worker alike, as in
// a student trial: its bytes a second; null is the loopback's own speed. (Chromium's own
// throttling slows only the page: a worker fetching beside it would cost nothing.)
let link = null;
let linkFreeAt = 0;  // when the link has sent all that was given to it, in ms of performance.now()

// Sends `body` in pieces, each when the link has carried the pieces before it, whoever's they were.
function overLink(response, body) {
  const rate = link;
  let offset = 0;
  const next = () => {
    // (A page closed meanwhile takes no more of the link.)
    if (offset >= body.length || response.destroyed) {
      response.end();
      return;
    }
    const piece = body.subarray(offset, offset + 16384);
    offset += piece.length;
    const now = performance.now();
    linkFreeAt = Math.max(linkFreeAt, now) + (piece.length * 1000) / rate;
    setTimeout(() => {
      response.write(piece);
      next();
    }, linkFreeAt - now);
  };
  next();
}

let browser;
let page;
let step = 'start-up';
const served = [];  // every path asked of the server, in order
const altered = new Map();  // path → what the server sends instead of the file, as another build's
const problems = [];  // what the program wrote to stderr, and errors of the page itself

async function pixel(x, y) {
  return page.evaluate(async ([px, py]) => Array.from((await Module.readPicture(px, py, 1, 1)).slice(0, 3)),
    [Math.floor(x), Math.floor(y)]);
}

// A fingerprint of a region of the canvas, to tell whether it changed.
async function region(x, y, w, h) {
  return page.evaluate(async ([rx, ry, rw, rh]) => {
    const data = await Module.readPicture(rx, ry, rw, rh);
    let hash = 2166136261;
    for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619);
    return hash >>> 0;
  }, [x, y, w, h]);
}

// The canvas's own pixels and its size on the page, in CSS pixels, and the page's pixel ratio.
async function canvasBox() {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    // The width the page fits the picture to: the largest 16:9 rectangle beside the "?"'s strip.
    const fitted = Math.max(Math.min(innerWidth - 64, (innerHeight * 16) / 9), Math.min(innerWidth, ((innerHeight - 64) * 16) / 9));
    return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height,
             ratio: devicePixelRatio, fitted };
  });
}
const boxText = (b) => `canvas ${b.width}×${b.height} for ${b.cssWidth}×${b.cssHeight} CSS px at ratio ${b.ratio}`;

// Once the page's size or pixel ratio has changed and the page has fitted the picture to it, the
// program draws anew at the device's pixels: the canvas's pixels are its CSS size times the ratio,
// to a pixel each way.
async function drawnAtDevicePixels(what) {
  let box;
  await waitFor(`${what}: the canvas never took the device's pixels`, async () => {
    box = await canvasBox();
    return (Math.abs(box.cssWidth - box.fitted) < 1 && Math.abs(box.width - box.cssWidth * box.ratio) <= 1
            && Math.abs(box.height - box.cssHeight * box.ratio) <= 1) || `last ${boxText(box)}`;
  });
  return box;
}

async function canvasSize() {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height];
  });
}

// When the program's first frame was drawn, in ms after the page was asked for.
async function firstFrame() {
  await waitFor('no first frame', async () => page.evaluate(() => window.sumdemoFirstFrame !== undefined));
  return Math.round(await page.evaluate(() => window.sumdemoFirstFrame));
}

const same = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

// `work`, or a failure naming `what` once `ms` have passed without its answer.
async function within(ms, what, work) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms / 1000} s`)), ms);
  });
  try {
    return await Promise.race([work, late]);
  } finally {
    clearTimeout(timer);
  }
}

async function waitFor(what, condition) {
  let last;
  for (let i = 0; i < TRIES; ++i) {
    last = await within(ANSWER_MS, what, condition());
    if (last === true) return;
    await page.waitForTimeout(100);
  }
  throw new Error(`${what}${last && last !== false ? `: ${last}` : ''}`);
}

async function waitPixel(x, y, want) {
  await waitFor(`pixel (${x}, ${y}) never became ${want}`, async () => {
    const got = await pixel(x, y);
    return same(got, want) || `last ${got}`;
  });
}

// The page's service worker has taken the build's files and is active.
async function serviceWorkerReady() {
  await waitFor('no service worker took the files', () => page.evaluate(() => Promise.race([
    navigator.serviceWorker.ready.then(() => true),
    new Promise((resolve) => setTimeout(() => resolve(false), 100))])));
}

// The page's next few refreshes: a frame of the program has run since (there is no hold then).
async function refreshes() {
  await page.evaluate(() => new Promise((resolve) => {
    let left = 4;
    const next = () => (--left === 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }));
}

// Where a pixel of the canvas is on the page, in CSS pixels: the canvas is centred and its backing
// has the device's pixels.
async function onPage(x, y) {
  return page.evaluate(([cx, cy]) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return [box.left + (cx * box.width) / canvas.width, box.top + (cy * box.height) / canvas.height];
  }, [x, y]);
}

// A click as a person makes it, at a pixel of the canvas: the program handles each in a frame of
// its own, since a screen takes the pointer's position at the frame rather than the press's.
async function click(x, y) {
  const [px, py] = await onPage(x, y);
  await page.mouse.click(px, py);
  await refreshes();
}

async function shot(name) {
  await page.screenshot({ path: path.join(outDir, `${name}.png`) });
}

// The picture fills the page as far as 16:9 allows, centred, with nothing to scroll.
async function checkFitted() {
  const [view, box, scroll] = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    const d = document.documentElement;
    return [[innerWidth, innerHeight], [b.left, b.top, b.width, b.height],
            [d.scrollWidth - innerWidth, d.scrollHeight - innerHeight]];
  });
  const [left, top, width, height] = box;
  const where = `a ${width}×${height} picture at (${left}, ${top}) in ${view[0]}×${view[1]}`;
  if (left < 0 || top < 0 || left + width > view[0] + 0.5 || top + height > view[1] + 0.5) throw new Error(`${where} is not all in view`);
  if (Math.abs(width / height - 16 / 9) > 0.01) throw new Error(`${where} is not 16:9`);
  if (Math.abs(left - (view[0] - width - left)) > 1 || Math.abs(top - (view[1] - height - top)) > 1) throw new Error(`${where} is not centred`);
  // Within the strip kept for the "?", the picture takes all the page allows.
  if (width < Math.min(view[0], (view[1] * 16) / 9) - 64 - 1) throw new Error(`${where} could be larger`);
  if (scroll[0] > 0 || scroll[1] > 0) throw new Error(`the page scrolls by ${scroll}`);
}

// Design coordinates (1920 × 1080) to the canvas's pixels, whatever its scale.
async function designToCanvas(x, y) {
  const k = (await canvasSize())[0] / 1920;
  return [x * k, y * k];
}
async function waitDesign(x, y, want) {
  // Asked anew each time: before the program's window the canvas has the browser's own size.
  await waitFor(`design point (${x}, ${y}) never became ${want}`, async () => {
    const [cx, cy] = await designToCanvas(x, y);
    const got = await pixel(cx, cy);
    return same(got, want) || `last ${got}`;
  });
}
async function pressDesign(press, x, y) {
  await press(...(await designToCanvas(x, y)));
}
// A tap as a finger makes it, at a pixel of the canvas.
async function tap(x, y) {
  const [px, py] = await onPage(x, y);
  await page.touchscreen.tap(px, py);
  await refreshes();
}

// One pass of two uniform distributions at x8, by clicks or taps (design coordinates); with
// `measure`, the frames a second the page kept during it.
async function onePass(press, measure) {
  await pressDesign(press, 949, 640);  // "Демонстрация"
  await waitDesign(360, 360, BAND);
  await pressDesign(press, 1724, 834);  // speed
  await waitDesign(1608, 528, BUTTON);
  await pressDesign(press, 1724, 556);  // x8
  await waitDesign(1608, 528, WHITE);
  await pressDesign(press, 599, 630);  // left template
  await waitDesign(504, 666, BUTTON);
  await pressDesign(press, 599, 690);  // uniform
  await waitDesign(702, 517, WHITE);
  if (measure) await page.evaluate(() => { window.frameTimes = []; const f = (t) => { window.frameTimes.push(t); requestAnimationFrame(f); }; requestAnimationFrame(f); });
  await pressDesign(press, 1450, 630);  // right template
  await waitDesign(1356, 666, BUTTON);
  await pressDesign(press, 1450, 690);  // uniform: the pass begins
  await waitDesign(360, 840, BAND);
  const k = (await canvasSize())[0] / 1920;
  await waitFor('the sum never became complete', async () => {
    for (let n = 0; n < 19; ++n) {
      const got = await pixel((150 + ((n + 0.5) * 1000) / 19) * k, 1000 * k - 3);
      if (!same(got, SUM_GREY)) return `column ${n} at its bottom is ${got}`;
    }
    return true;
  });
  if (measure) {
    const times = await page.evaluate(() => window.frameTimes);
    const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
    const size = await canvasSize();
    console.log(`web test: ratio 2, canvas ${size[0]}×${size[1]}: ${(1000 * gaps.length / (times[times.length - 1] - times[0])).toFixed(1)} frames a second during the pass, median ${gaps[gaps.length >> 1].toFixed(1)} ms, 99th percentile ${gaps[Math.floor(gaps.length * 0.99)].toFixed(1)} ms`);
  }
}

// From the title screen to the theory screen's page 6, which shows its picture.
async function theoryPageSix(press) {
  await pressDesign(press, 949, 739);  // "Теория"
  await waitDesign(1158, 966, BUTTON);  // ">"
  const [x, y] = await designToCanvas(384, 168);
  const [w, h] = await designToCanvas(1080, 576);
  const shown = () => region(Math.floor(x), Math.floor(y), Math.floor(w), Math.floor(h));
  for (let n = 2; n <= 6; ++n) {
    const before = await shown();
    await pressDesign(press, 1184, 995);
    await waitFor(`page ${n} did not come`, async () => (await shown()) !== before);
  }
  // The page's picture has come: something is drawn in the middle of where it lies.
  await waitFor('page 6 shows no picture', async () => (await shown()) !== (await region(0, 0, 1, 1)));
}

// Runs `run` in a page of a new browser context with these options, then gives the test its own
// page back. Its errors count as problems unless `watch` is false (pages that are meant to fail).
async function inPage(options, run, watch = true) {
  const context = await browser.newContext(options);
  const own = page;
  page = await context.newPage();
  if (watch) watchPage(page);
  try {
    await run(context);
  } finally {
    if (watch) await page.screenshot({ path: path.join(outDir, 'last-other-page.png') }).catch(() => {});
    page = own;
    await context.close();
  }
}

function watchPage(p) {
  p.on('console', (message) => {
    if (message.type() === 'error') problems.push(`stderr: ${message.text()}`);
  });
  p.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
}

// The sum histogram: plot area (150, 700) × scale, (1000, 300) × scale; 19 columns for the sums
// 0 … 18 of two uniform distributions on ten values.
const sum = { x: 150 * scale, y: 700 * scale, w: 1000 * scale, h: 300 * scale, n: 19 };
const sumColumnX = (k) => sum.x + ((k + 0.5) * sum.w) / sum.n;
const sumBottomY = sum.y + sum.h - 3;

const steps = [
  ['start-up: the title screen', async () => {
    await page.goto(address);
    await waitPixel(630, 505, BUTTON);  // the "Демонстрация" button
    const size = await canvasSize();
    if (!same(size, [WIDTH, HEIGHT])) throw new Error(`the canvas is ${size}, not ${WIDTH}×${HEIGHT}`);
    console.log(`web test: first frame ${await firstFrame()} ms after the page was asked for`);
    // What the first frame waited for: the files fetched before it, as a host sends them.
    const first = await page.evaluate(() => [location.pathname, ...performance.getEntriesByType('resource')
      .filter((entry) => entry.startTime < window.sumdemoFirstFrame)
      .map((entry) => new URL(entry.name).pathname)]);
    const files = [...new Set(first)].map((name) => (name === '/' ? 'index.html' : name.slice(1)));
    const bytes = files.reduce((total, file) => total + servedSize(path.join(webDir, file)), 0);
    console.log(`web test: first download ${bytes} bytes as a host sends them with gzip (${files.map((file) =>
      `${file} ${servedSize(path.join(webDir, file))}`).join(', ')})`);
    printSizes();
    if (bytes > FIRST_BUDGET) throw new Error(`the first frame needs ${bytes} bytes, more than ${FIRST_BUDGET}`);
    if (files.some((file) => file.startsWith('sumdemo-later'))) throw new Error('the first frame waited for the later files');
    const title = await page.title();
    if (title !== 'Сумма случайных величин — Sum of random variables') throw new Error(`the title is '${title}'`);
    await shot('title');
  }],
  ['open the demonstration', async () => {
    await click(791, 533);
    await waitPixel(300, 300, BAND);  // the left histogram's remaining-mass band
  }],
  ['speed x8', async () => {
    await click(1437, 695);
    await waitPixel(1340, 440, BUTTON);  // the list opens upward; "x8" is its highest row
    await click(1437, 463);
    await waitPixel(1340, 440, WHITE);
  }],
  ['uniform on the left', async () => {
    await click(499, 525);
    await waitPixel(420, 555, BUTTON);
    await click(499, 575);
    await waitPixel(585, 431, WHITE);  // the left entry box is gone: the histogram is complete
  }],
  ['uniform on the right, the pass begins', async () => {
    await click(1208, 525);
    await waitPixel(1130, 555, BUTTON);
    await click(1208, 575);
    await waitPixel(300, 700, BAND);  // the empty sum histogram
  }],
  ['the pass adds its first column', async () => {
    // The highest values meet first: the sum 18 comes first, the sum 0 last.
    await waitFor('the column of the sum 18 never came', async () =>
      !same(await pixel(sumColumnX(18), sumBottomY), BAND));
    await shot('pass');
  }],
  ['a resize mid-demonstration draws the picture anew at its size and keeps the pass', async () => {
    await page.setViewportSize({ width: 1366, height: 768 });
    const box = await drawnAtDevicePixels('1366 × 768');
    console.log(`web test: 1366×768 in mid-pass: ${boxText(box)}`);
    await checkFitted();
    if (box.width === WIDTH) throw new Error(`the canvas kept its ${WIDTH} pixels in the smaller page`);
    // The pass goes on at the new size: its first column is there.
    const [x, y] = await designToCanvas(150 + (18.5 * 1000) / 19, 997);
    if (same(await pixel(x, y), BAND)) throw new Error('the column of the sum 18 has gone');
    await page.setViewportSize({ width: PAGE_WIDTH, height: HEIGHT });
    await drawnAtDevicePixels('back to the first size');
    if (!same(await canvasSize(), [WIDTH, HEIGHT])) throw new Error(`the canvas is ${await canvasSize()}`);
  }],
  ['the pass ends with the whole sum and no remaining mass', async () => {
    await waitFor('the sum never became complete', async () => {
      for (let k = 0; k < sum.n; ++k) {
        const got = await pixel(sumColumnX(k), sumBottomY);
        if (!same(got, SUM_GREY)) return `column ${k} at its bottom is ${got}`;
      }
      return true;
    });
    await shot('sum');
    // The sum 9 is the likeliest (1/10): its column alone reaches the top of the plot area.
    const top = Math.ceil(sum.y) + 2;
    for (let k = 0; k < sum.n; ++k) {
      const got = await pixel(sumColumnX(k), top);
      const want = k === 9 ? SUM_GREY : WHITE;
      if (!same(got, want)) throw new Error(`column ${k} at the top of the plot area is ${got}, not ${want}`);
    }
    // A band left over would lie under the columns' tops and over the free space above them.
    const above = await pixel(sumColumnX(0), sum.y + sum.h / 2);
    if (!same(above, WHITE)) throw new Error(`above the column of the sum 0 is ${above}, not white`);
  }],
  ['after every resize and change of pixel ratio the canvas has the device\'s pixels, the sum kept', async () => {
    // Mid-pass the sum's table reaches the page at most once a second, so the last columns drawn
    // can be ahead of it: the reference is taken once the page has been told the pass ended.
    await waitDescribed('the page was never told the pass ended', (d) => /Проход закончен|The pass has ended/.test(d.label));
    const tables = JSON.stringify((await described()).tables);
    // The browser's zoom and a window moved to another screen change the ratio, as here.
    const cdp = await page.context().newCDPSession(page);
    for (const ratio of [1, 2]) {
      for (const [width, height] of [[1000, 700], [1920, 1080], [1366, 768]]) {
        await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: false });
        const box = await drawnAtDevicePixels(`${width} × ${height} at ratio ${ratio}`);
        console.log(`web test: ${width}×${height} at ratio ${ratio}: ${boxText(box)}`);
        await checkFitted();
        const k = box.width / 1920;
        for (let n = 0; n < 19; ++n) {
          const got = await pixel((150 + ((n + 0.5) * 1000) / 19) * k, 1000 * k - 3);
          if (!same(got, SUM_GREY)) throw new Error(`${width} × ${height} at ratio ${ratio}: the sum's column ${n} at its bottom is ${got}`);
        }
        const now = JSON.stringify((await described()).tables);
        if (now !== tables) throw new Error(`${width} × ${height} at ratio ${ratio}: the histograms' values changed from ${tables} to ${now}`);
      }
    }
    await cdp.send('Emulation.clearDeviceMetricsOverride');
    await cdp.detach();
    await page.setViewportSize({ width: PAGE_WIDTH, height: HEIGHT });
    await drawnAtDevicePixels('back to the first size');
    if (!same(await canvasSize(), [WIDTH, HEIGHT])) throw new Error(`the canvas is ${await canvasSize()}`);
  }],
  ['RUS/ENG on the demonstration, in the resized page', async () => {
    await page.setViewportSize({ width: 1366, height: 768 });
    await drawnAtDevicePixels('1366 × 768');
    const backButton = async () => {
      const [x, y] = await designToCanvas(1300, 900);
      const [w, h] = await designToCanvas(250, 70);
      return region(Math.ceil(x), Math.ceil(y), Math.floor(w), Math.floor(h));
    };
    const back = await backButton();
    await pressDesign(click, 1764, 1034);  // RUS/ENG
    await waitFor('the Back button kept its Russian label', async () => (await backButton()) !== back);
    await page.setViewportSize({ width: PAGE_WIDTH, height: HEIGHT });
    await drawnAtDevicePixels('back to the first size');
  }],
  ['reload, then type a count of seven on the left', async () => {
    await click(1437, 779);  // "Reload" ("Перезапустить"): both histograms to be entered anew
    await waitPixel(300, 300, BAND);
    await click(557, 449);  // the entry box, where the English label leaves it
    await page.keyboard.type('7');
    await page.keyboard.press('Enter');
    await waitPixel(202, 300, [200, 200, 200]);  // a delimiter of seven columns, not of ten
  }],
  ['back to the title', async () => {
    await click(1187, 779);
    await waitPixel(630, 505, BUTTON);
  }],
  ['theory, paged to 6', async () => {
    await click(791, 616);
    await waitPixel(965, 805, BUTTON);  // its ">" button
    const shown = () => region(320, 140, 900, 480);
    for (let n = 2; n <= 6; ++n) {
      const before = await shown();
      await click(987, 829);
      await waitFor(`page ${n} did not come`, async () => (await shown()) !== before);
    }
    await shot('theory');
    // Page 6 is the last: ">" leaves it shown.
    const last = await shown();
    await click(987, 829);
    const heading = await region(580, 30, 400, 60);
    await click(1496, 846);  // RUS/ENG
    await waitFor('the heading kept its language', async () => (await region(580, 30, 400, 60)) !== heading);
    if ((await shown()) !== last) throw new Error('">" on page 6 changed the page');
  }],
  ['any window shows the whole picture, centred, without scrolling', async () => {
    for (const [width, height] of [[1200, 700], [1440, 789], [1024, 768], [800, 1000], [PAGE_WIDTH, HEIGHT]]) {
      await page.setViewportSize({ width, height });
      await refreshes();
      await checkFitted();
    }
  }],
  ['exit leaves a page that says so', async () => {
    await click(1250, 833);  // Back
    await waitPixel(630, 505, BUTTON);
    await click(791, 783);  // "Exit" (the language is English now)
    await waitFor('no page saying the program has ended', async () =>
      (await page.evaluate(() => document.body.innerText)).includes('The program has ended'));
  }],
  ['"Start again" after exit shows the title screen', async () => {
    await page.getByText('Start again').click();
    await waitPixel(630, 505, BUTTON);
  }],
  ['the "?" lists the keys over the background, not over the picture', async () => {
    const button = await page.locator('#help-button').boundingBox();
    const canvas = await page.locator('#canvas').boundingBox();
    const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    if (overlaps(button, canvas)) throw new Error('the "?" lies over the picture');
    await page.locator('#help-button').click();
    const text = await page.locator('#help').innerText();
    for (const want of ['F11', 'Page Down', 'End', 'bell curve', 'замедление', 'Escape',
                        'Berry–Esseen', '?cdf']) {
      if (!text.includes(want)) throw new Error(`the key list has no '${want}'`);
    }
    await page.locator('#help-button').click();
    if (await page.locator('#help').isVisible()) throw new Error('the key list stayed open');
  }],
  ['at pixel ratio 2 (1440 × 789) the program draws at device pixels', async () => {
    await inPage({ viewport: { width: 1440, height: 789 }, deviceScaleFactor: 2 }, async () => {
      await page.goto(address);
      await waitDesign(756, 606, BUTTON);
      const box = await page.locator('#canvas').boundingBox();
      const size = await canvasSize();
      if (size[0] !== Math.round(box.width * 2)) throw new Error(`the canvas is ${size} for ${box.width} CSS px`);
      await checkFitted();
      await shot('ratio2-title');
      await onePass(click, true);
      await shot('ratio2-sum');
      await pressDesign(click, 1425, 935);  // Back
      await waitDesign(756, 606, BUTTON);
      await theoryPageSix(click);
      await shot('ratio2-theory');
    });
  }],
  ['a tablet (1024 × 768, ratio 2) is driven by taps, without zoom or scrolling', async () => {
    await inPage({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
      async () => {
        await page.goto(address);
        await waitDesign(756, 606, BUTTON);
        await checkFitted();
        await onePass(tap, false);
        await shot('tablet-sum');
        // A double tap on the picture neither zooms nor scrolls.
        const [x, y] = await onPage(...(await designToCanvas(700, 300)));
        await page.touchscreen.tap(x, y);
        await page.touchscreen.tap(x, y);
        await refreshes();
        const view = await page.evaluate(() => [visualViewport.scale, scrollX, scrollY]);
        if (!same(view, [1, 0, 0])) throw new Error(`after a double tap the view is (scale, x, y) ${view}`);
        await pressDesign(tap, 1425, 935);  // Back
        await waitDesign(756, 606, BUTTON);
        await theoryPageSix(tap);
        await shot('tablet-theory');
      });
  }],
  ['a phone held upright shows the picture across its width, with a hint to turn it that closes; turned, the picture is larger', async () => {
    await inPage({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      async () => {
        await page.goto(address);
        await firstFrame();
        await waitFor('no hint to turn the phone', () => page.locator('#portrait').isVisible());
        const text = await page.locator('#portrait').innerText();
        if (!text.includes('Поверните') || !text.includes('Turn the phone')) throw new Error(`the hint is '${text}'`);
        await waitDesign(756, 606, BUTTON);
        const upright = await drawnAtDevicePixels('upright');
        const canvas = await page.locator('#canvas').boundingBox();
        const hint = await page.locator('#portrait').boundingBox();
        const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        if (canvas.width < 390 - 1) throw new Error(`upright, the picture is ${canvas.width} CSS px wide, not the phone's 390`);
        if (overlaps(canvas, hint)) throw new Error('the hint lies over the picture');
        for (const id of ['#help-button', '#touch-row']) {
          const other = await page.locator(id).boundingBox();
          if (other && overlaps(canvas, other)) throw new Error(`${id} lies over the picture`);
        }
        console.log(`web test: an upright phone: ${boxText(upright)}; the hint at y ${hint.y}–${hint.y + hint.height}, the picture at ${canvas.y}–${canvas.y + canvas.height}`);
        await shot('phone-portrait');
        // A tap on the upright picture acts.
        await pressDesign(tap, 949, 640);  // "Демонстрация"
        await waitDescribed('a tap on the upright picture did not open the demonstration', (d) => d.screen === 'demo');
        // The hint's close button is on the keyboard's way: Tab from the picture past its controls.
        await page.focus('#canvas');
        for (let i = 0; i < 40 && (await activeElement()) !== '#portrait-close'; ++i) await key('Tab');
        if ((await activeElement()) !== '#portrait-close') throw new Error(`Tab never reached the hint's close button, it stopped at ${await activeElement()}`);
        await key('Enter');
        await waitFor('the hint stayed after its close button', async () => !(await page.locator('#portrait').isVisible()));
        await pressDesign(tap, 1425, 935);  // Back
        await waitDescribed('no title after Back', (d) => d.screen === 'menu');
        await page.setViewportSize({ width: 844, height: 390 });
        await waitFor('the message stayed after turning', async () => !(await page.locator('#portrait').isVisible()));
        await waitDesign(756, 606, BUTTON);
        await checkFitted();
        await shot('phone-landscape');
      });
  }],
  ['offline after a first visit: the title screen draws on a reload', async () => {
    await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async (context) => {
      await page.goto(address);
      await waitPixel(630, 505, BUTTON);
      await serviceWorkerReady();
      // What Chromium's "Install" asks of a page: a manifest, its icons, a worker that serves it.
      const cdp = await context.newCDPSession(page);
      // (The test's contexts are incognito ones, which Chromium never installs from.)
      const installabilityErrors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
        .filter((error) => error.errorId !== 'in-incognito');
      if (installabilityErrors.length > 0) throw new Error(`not installable: ${JSON.stringify(installabilityErrors)}`);
      await context.setOffline(true);
      await page.reload();
      await waitPixel(630, 505, BUTTON);
      // The later files come from the cache too: the theory pages show.
      await theoryPageSix(click);
      await context.setOffline(false);
    });
  }],
  ['a first visit at 4 Mbit/s: each file comes from the server once, the worker\'s included', async () => {
    const frames = {};
    for (const serviceWorkers of ['block', 'allow']) {
      link = 4e6 / 8;
      try {
        await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT }, serviceWorkers }, async () => {
          const from = served.length;
          await page.goto(address);
          frames[serviceWorkers] = await firstFrame();
          await waitPixel(630, 505, BUTTON);
          // The bar counted every byte the first frame waited for, the program's as well as its files'.
          const bar = await page.evaluate(() => {
            const progress = document.getElementById('progress');
            return [progress.value, progress.max];
          });
          const want = ['sumdemo.wasm', 'sumdemo.data']
            .reduce((total, file) => total + fs.statSync(path.join(webDir, file)).size, 0);
          if (!same(bar, [want, want])) throw new Error(`the progress bar ended at ${bar} (value, max), not at ${want}`);
          if (serviceWorkers === 'block') return;
          await serviceWorkerReady();
          const asked = new Map();
          for (const name of served.slice(from)) asked.set(name, (asked.get(name) || 0) + 1);
          const twice = [...asked].filter(([, n]) => n > 1).map(([name, n]) => `${name} ${n} times`);
          if (twice.length > 0) throw new Error(`fetched more than once: ${twice.join(', ')}`);
          // (Not the compressed copies, which the server sends in the files' place, nor the hall's
          // pictures, which come only when the hall's sizes are used.)
          const build = fs.readdirSync(webDir).filter((file) => !fs.statSync(path.join(webDir, file)).isDirectory())
            .filter((file) => !/\.(gz|br)$/.test(file) && !file.startsWith('sumdemo-hall.'))
            .map((file) => (file === 'index.html' ? '/' : `/${file}`));
          if (asked.has('/sumdemo-hall.data')) throw new Error('the hall\'s pictures came on a first visit that never used them');
          const never = build.filter((name) => !asked.has(name));
          if (never.length > 0) throw new Error(`never fetched, so not kept for offline: ${never.join(', ')}`);
          console.log(`web test: first visit: ${asked.size} files, each fetched once from the server `
            + `(${[...asked.keys()].join(', ')})`);
        });
      } finally {
        link = null;
      }
    }
    console.log(`web test: first frame at 4 Mbit/s ${frames.allow} ms after the page was asked for `
      + `(${frames.block} ms with the service worker blocked)`);
  }],
  ['a service worker takes only its own build\'s files, whatever the HTTP cache holds', async () => {
    // A file the page does not fetch itself: the worker asks for it alone, as during a new deployment.
    const file = '/sumdemo-256.png';
    const own = fs.readFileSync(path.join(webDir, file.slice(1)));
    // What happened, and whether the worker then takes the build.
    const cases = [['the server sends another build\'s file', false],
                   ['an earlier visit left another build\'s file in the HTTP cache', true]];
    for (const [what, takes] of cases) {
      altered.set(file, fs.readFileSync(path.join(webDir, 'sumdemo-48.png')));
      const from = served.length;
      try {
        await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async () => {
          if (takes) {
            await page.goto(address + file.slice(1));
            altered.clear();
          }
          await page.goto(address);
          await waitPixel(630, 505, BUTTON);
          // (At least: a file of another build is asked for again, past the HTTP cache, at once,
          // often between two looks.)
          await waitFor(`${what}: the worker never asked for ${file}`, async () =>
            served.slice(from).filter((name) => name === file).length >= (takes ? 2 : 1));
          await waitFor(`${what}: the worker is still at it, or kept what it should not have`, () =>
            page.evaluate(async ([name, size, want]) => {
              const registration = await navigator.serviceWorker.getRegistration();
              if (registration && (registration.installing || registration.waiting)) return false;
              const cached = await caches.match(name);
              const got = [Boolean(registration && registration.active), cached ? (await cached.arrayBuffer()).byteLength : 0];
              return (got[0] === want && got[1] === (want ? size : 0)) || `active, bytes kept of ${name}: ${got}`;
            }, [file.slice(1), own.length, takes]));
          await click(791, 533);  // the program goes on
          await waitPixel(300, 300, BAND);
        }, false);
      } finally {
        altered.clear();
      }
    }
  }],
  ['a theory page opened before its picture arrives shows it when it does', async () => {
    await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async (context) => {
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      await context.route('**/sumdemo-later.data', async (route) => { await held; await route.continue(); });
      await page.goto(address);
      await waitPixel(630, 505, BUTTON);
      await click(791, 616);  // "Теория"
      await waitPixel(965, 805, BUTTON);
      const page1 = () => region(320, 140, 700, 400);
      const empty = await page1();
      release();
      await waitFor('the page never showed its picture', async () => (await page1()) !== empty);
    });
  }],
  ['the hall\'s pictures come when its sizes are first used, and are kept for offline use then', async () => {
    await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async (context) => {
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      await context.route('**/sumdemo-hall.data', async (route) => { await held; await route.continue(); });
      const from = served.length;
      await page.goto(address);
      await waitPixel(630, 505, BUTTON);
      await serviceWorkerReady();
      await click(791, 616);  // "Теория", at the design's sizes
      await waitPixel(965, 805, BUTTON);
      await page.waitForTimeout(300);
      if (served.slice(from).includes('/sumdemo-hall.data')) throw new Error('the hall\'s pictures came before its sizes were used');
      const hallPage = () => region(100, 150, 1300, 500);
      const design = await hallPage();
      await key('h');
      // Until they arrive the page is drawn without its picture, as a theory page before the later files.
      await waitFor('the hall\'s sizes did not come', async () => (await hallPage()) !== design);
      const empty = await hallPage();
      await page.waitForTimeout(300);
      if ((await hallPage()) !== empty) throw new Error('the hall\'s page changed before its picture came');
      release();
      await waitFor('the hall\'s page never showed its picture', async () => (await hallPage()) !== empty);
      const shown = await hallPage();
      await waitFor('the service worker never kept the hall\'s pictures', () => page.evaluate(async () =>
        Boolean(await caches.match('sumdemo-hall.data')) && Boolean(await caches.match('sumdemo-hall.js'))));
      await context.setOffline(true);
      await page.reload();
      await waitPixel(630, 505, BUTTON);
      await click(791, 616);
      await waitPixel(965, 805, BUTTON);
      await key('h');
      await waitFor('offline, the hall\'s page did not show its picture', async () => (await hallPage()) === shown);
      if (await page.locator('#missing').isVisible()) throw new Error(`offline: '${await page.locator('#missing').innerText()}'`);
      await context.setOffline(false);
    });
  }],
  ['a later file that fails leaves the title screen working; "Try again" brings its pictures', async () => {
    for (const file of ['sumdemo-later.data', 'sumdemo-later.js']) {
      await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async (context) => {
        let found = false;
        await context.route(`**/${file}`, (route) => (found ? route.continue() : route.fulfill({ status: 404 })));
        await page.goto(address);
        await waitPixel(630, 505, BUTTON);
        await waitFor(`${file}: no message of missing pictures`, () => page.locator('#missing').isVisible());
        const said = await page.locator('#missing').innerText();
        for (const want of ['missing', `${file}: HTTP 404`, 'Try again']) {
          if (!said.includes(want)) throw new Error(`the message '${said}' does not say '${want}'`);
        }
        // Put away by one who reads on without those pictures.
        await page.locator('#missing-close').click();
        if (await page.locator('#missing').isVisible()) throw new Error(`${file}: the message stayed when put away`);
        // The program goes on: the demonstration opens, and so does the theory, without its picture.
        await click(791, 533);  // "Демонстрация"
        await waitPixel(300, 300, BAND);
        await click(1187, 779);  // "Назад"
        await waitPixel(630, 505, BUTTON);
        await click(791, 616);  // "Теория"
        await waitPixel(965, 805, BUTTON);
        const page1 = () => region(320, 140, 700, 400);
        const empty = await page1();
        const text = await page.evaluate(() => document.body.innerText);
        if (text.includes('could not be loaded') || text.includes('has ended')) throw new Error(`the page says '${text}'`);
        // The blank page says why all the same, in both languages, with "Try again", where it
        // covers none of the theory screen's buttons.
        await waitFor(`${file}: the theory page does not say its picture is missing`, async () => {
          const line = await page.locator('#missing').innerText();
          return (line.includes('Картинка этой страницы ещё не пришла') && line.includes('This page\'s picture has not arrived')
            && line.includes('Try again')) || `it says '${line}'`;
        });
        if ((await page.getAttribute('#missing [lang="en"]', 'lang')) !== 'en') throw new Error('the English line is not marked so');
        for (const [width, height] of [[1366, 768], [PAGE_WIDTH, HEIGHT], [1024, 768]]) {
          await page.setViewportSize({ width, height });
          await refreshes();
          const banner = await page.locator('#missing').boundingBox();
          // "<", ">", "Назад", "RUS/ENG", in design coordinates.
          for (const [name, x, y, w, h] of [['<', 750, 960, 70, 70], ['>', 1150, 960, 70, 70],
                                            ['Назад', 1350, 960, 300, 80], ['RUS/ENG', 1710, 980, 170, 70]]) {
            const [left, top] = await onPage(...(await designToCanvas(x, y)));
            const [right, bottom] = await onPage(...(await designToCanvas(x + w, y + h)));
            if (banner.x < right && left < banner.x + banner.width && banner.y < bottom && top < banner.y + banner.height) {
              throw new Error(`${width}×${height}: the message at ${JSON.stringify(banner)} covers '${name}'`);
            }
          }
          if (width === 1366) await shot(`missing-theory-${file}`);
        }
        found = true;
        await page.locator('#missing-retry').click();
        await waitFor(`${file}: the page never showed its picture`, async () => (await page1()) !== empty);
        await waitFor(`${file}: the message of missing pictures stayed`, async () => !(await page.locator('#missing').isVisible()));
      }, false);
    }
  }],
  ['a file that fails to load, or an unknown option, is said on the page', async () => {
    const cases = [['sumdemo.data', 404, '', 'sumdemo.data: HTTP 404'],
                   ['sumdemo.data', 'failed', '', 'sumdemo.data: the network failed'],
                   ['sumdemo.js', 404, '', 'sumdemo.js: HTTP 404'],
                   ['sumdemo.wasm', 404, '', 'sumdemo.wasm: HTTP 404'],
                   ['sumdemo.wasm', 'failed', '', 'sumdemo.wasm: the network failed'],
                   ['', 0, '?nonsense', "unknown argument '--nonsense'"]];
    for (const [missing, how, query, want] of cases) {
      await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async (context) => {
        if (missing) {
          await context.route(`**/${missing}`, (route) => (how === 'failed' ? route.abort('failed') : route.fulfill({ status: how })));
        }
        await page.goto(address + query);
        await waitFor(`nothing on the page says '${want}' (${missing || query})`, async () =>
          (await page.evaluate(() => document.body.innerText)).includes(want));
        if ((await page.evaluate(() => document.body.innerText)).includes('Loading…')) {
          throw new Error(`'Loading…' is still shown (${missing || query})`);
        }
        if (missing) console.log(`web test: ${missing} ${how}: the page says '${await page.locator('#failed-reason').innerText()}'`);
      }, false);
    }
  }],
];

let address;

(async () => {
  const server = await serve(webDir);
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  let failed = false;
  let passed = 0;
  try {
    page = await browser.newPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } });
    watchPage(page);
    const only = process.env.SUMDEMO_WEB_STEPS ? new RegExp(process.env.SUMDEMO_WEB_STEPS) : null;
    for (const [name, run] of steps) {
      if (only && !only.test(name)) continue;
      step = name;
      await within(STEP_MS, 'the step did not end', run());
      if (problems.length > 0) throw new Error(problems.join('\n'));
      ++passed;
      console.log(`web test: ok: ${name}`);
    }
  } catch (error) {
    failed = true;
    const kept = path.join(outDir, `failed-${step.replace(/[^A-Za-z0-9]+/g, '-')}.png`);
    await page.screenshot({ path: kept }).catch(() => {});
    console.error(`web test: FAILED at '${step}': ${error.message}`);
    console.error(`web test: the screenshot it looked at: ${kept}`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`web test: ${passed} passed, ${failed ? 1 : 0} failed`);
  process.exit(failed ? 1 : 0);
})();

// ---- The normal curve, asked for by the page's address ---------------------------------------
// Added to the steps above before they run (they start once the browser is up). `?bell` is the
// page's query for the program's --bell: at the end of a pass the sum histogram carries the
// curve's colour, the colour of φ on the theory pages.
const CURVE = [120, 30, 150];

async function curvePixels() {
  return page.evaluate(async ([x, y, w, h, want]) => {
    const data = await Module.readPicture(x, y, w, h);
    let found = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] === want[0] && data[i + 1] === want[1] && data[i + 2] === want[2]) ++found;
    }
    return found;
  }, [Math.floor(sum.x), Math.floor(sum.y), Math.floor(sum.w), Math.floor(sum.h), CURVE]);
}

steps.push(
  ['?bell: a new start with the curve asked for', async () => {
    await page.goto(`${address}?bell`);
    await waitPixel(630, 505, BUTTON);
    await click(791, 533);
    await waitPixel(300, 300, BAND);
  }],
  ['?bell: two uniform distributions at x8', async () => {
    await click(1437, 695);
    await waitPixel(1340, 440, BUTTON);
    await click(1437, 463);
    await click(499, 525);
    await waitPixel(420, 555, BUTTON);
    await click(499, 575);
    await click(1208, 525);
    await waitPixel(1130, 555, BUTTON);
    await click(1208, 575);
    await waitPixel(300, 700, BAND);
  }],
  ['?bell: the curve over the whole sum at the end of the pass', async () => {
    await waitFor('the sum never became complete', async () => {
      for (let k = 0; k < sum.n; ++k) {
        if (same(await pixel(sumColumnX(k), sumBottomY), BAND)) return `column ${k} is missing`;
      }
      return true;
    });
    const found = await curvePixels();
    await shot('bell');
    // At least a stroke in every pixel column of the plot.
    if (found < Math.floor(sum.w)) throw new Error(`only ${found} pixels of the curve's colour`);
  }],
  // `?cdf` as well: the sum's plot as its distribution function, Φ over it in the curve's
  // colour, and the picture's label with the bound and, once the pass has ended, the distance.
  ['?bell&cdf: the distribution function after a pass, its numbers in the label', async () => {
    await page.goto(`${address}?bell&cdf`);
    await waitPixel(630, 505, BUTTON);
    await click(791, 533);
    await waitPixel(300, 300, BAND);
    await click(1437, 695);
    await waitPixel(1340, 440, BUTTON);
    await click(1437, 463);
    await click(499, 525);
    await waitPixel(420, 555, BUTTON);
    await click(499, 575);
    await click(1208, 525);
    await waitPixel(1130, 555, BUTTON);
    await click(1208, 575);
    await waitDescribed('the pass never ended with the distance',
      (d) => d.label.includes('Колмогоров: d = ') && d.label.includes('Берри–Эссеен: d ≤ '));
    await shot('cdf');
    const found = await curvePixels();
    if (found < Math.floor(sum.w)) throw new Error(`only ${found} pixels of Φ's colour`);
  }],
);

// ---- Random sums, asked for by the address --------------------------------------------------
// The same seed gives the same draws as on the desktop: Draws.SameSeedSameDraws in
// tests/demo/draws_test.cpp records them for seed 41, two dice from 1 and 1000 draws, and
// DemoDraws.SamplesAndSeedFromTheCommandLine holds the desktop program to them.
const DESKTOP_DRAWS = {
  first: ['6 + 6 = 12', '3 + 3 = 6', '6 + 5 = 11'],
  distance: '0.0211',
  counts: [27, 50, 71, 96, 146, 163, 160, 111, 89, 52, 35],
};

steps.push(
  ['?seed=41&samples=1000&first-value=1: two dice', async () => {
    await page.goto(`${address}?seed=41&samples=1000&first-value=1`);
    await waitPixel(630, 505, BUTTON);
    await click(791, 533);
    await waitPixel(300, 300, BAND);
    for (const x of [641, 1349]) {
      await click(x, 449);
      await page.keyboard.type('6');
      await page.keyboard.press('Enter');
    }
    await click(1437, 695);
    await waitPixel(1340, 440, BUTTON);
    await click(1437, 463);
    await click(499, 525);
    await waitPixel(420, 555, BUTTON);
    await click(499, 575);
    await click(1208, 525);
    await waitPixel(1130, 555, BUTTON);
    await click(1208, 575);
    await waitPixel(300, 700, BAND);
  }],
  ['?seed=41&samples=1000: the desktop\'s draws in the label and the sum table\'s frequencies', async () => {
    await waitDescribed('the page never described 1 000 draws', (d) => d.label.includes('N = 1 000'));
    const d = await described();
    for (const part of [...DESKTOP_DRAWS.first, `= ${DESKTOP_DRAWS.distance}`]) {
      if (!d.label.includes(part)) throw new Error(`the label lacks "${part}": ${d.label}`);
    }
    const rows = d.tables[2].rows;
    const frequencies = rows.map((row) => Number(row[2]));
    const desktop = DESKTOP_DRAWS.counts.map((c) => c / 1000);
    if (rows.length !== desktop.length || frequencies.some((f, i) => Math.abs(f - desktop[i]) > 1e-9)) {
      throw new Error(`the frequencies are ${JSON.stringify(frequencies)}, on the desktop ${JSON.stringify(desktop)}`);
    }
    const heads = await page.evaluate(() => [...document.querySelectorAll('#tables table')].pop()
      .querySelectorAll('thead th').length);
    if (heads !== 3) throw new Error(`the sum's table has ${heads} columns, not value, probability, frequency`);
    console.log(`web test: seed 41, 1000 draws of two dice: ${DESKTOP_DRAWS.first.join(' | ')}, distance ${DESKTOP_DRAWS.distance}, as on the desktop`);
    await shot('draws-1000');
  }],
  ['the touch row\'s R: the next round, said in the live region', async () => {
    await page.locator('#touch-row [data-key="r"]').click();
    await waitDescribed('N = 10 000 never came', (d) => d.label.includes('N = 10 000'));
    await waitFor('the live region never said N and the distance', async () => {
      const live = await page.locator('#live').innerText();
      return /N = 10 000, (наибольшее отклонение|largest gap)[^:]*: 0\.0\d{3}/.test(live) || `it says ${live}`;
    });
    await shot('draws-10000');
  }],
);

// ---- What the picture shows, for those who do not see it -------------------------------------
// The page keeps real HTML beside the canvas: a hidden twin of each control, the histograms as
// tables, the theory page's words and a live region, made from what the program publishes (the
// page's `shown`). Then the keyboard alone in the browser, axe-core's WCAG 2.1 A and AA checks,
// the accessibility tree in both languages, and the touch row of the lecture's aids.
const RING = [170, 60, 0];
const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
// The theory pages' words come from the picture generator; until its file is in the build (which
// then has one with no page), a small one of the same form stands in.
const theoryStub = [1, 2, 3, 4, 5, 6].map((n) => `<section class="theory-page" data-page="${n}">`
  + `<div lang="ru"><h2>Страница ${n}</h2><p>Текст страницы ${n}.</p></div>`
  + `<div lang="en"><h2>Page ${n}</h2><p>The words of page ${n}.</p>`
  + '<math><mi>P</mi><mo>(</mo><mi>S</mi><mo>=</mo><mi>s</mi><mo>)</mo></math></div></section>').join('\n');
function theoryText() {
  if (!fs.readFileSync(path.join(webDir, 'theory-text.html'), 'utf8').includes('theory-page')) {
    altered.set('/theory-text.html', theoryStub);
  }
}

const described = () => page.evaluate(() => (typeof shown === 'undefined' ? null : shown));
async function waitDescribed(what, holds) {
  await waitFor(what, async () => {
    const d = await described();
    return (d !== null && holds(d)) || `the page was last told ${d ? JSON.stringify({ screen: d.screen, label: d.label, focused: d.focused }) : 'nothing'}`;
  });
}
async function key(name) {
  await page.keyboard.press(name);
  await refreshes();
}
async function keys(...names) {
  for (const name of names) await key(name);
}
const focusedId = async () => (await described()).focused;

async function runAxe(screen) {
  if (!(await page.evaluate(() => typeof axe !== 'undefined'))) {
    await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  }
  const result = await page.evaluate((tags) => axe.run(document, { runOnly: { type: 'tag', values: tags } })
    .then((r) => ({ violations: r.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help,
                                                           nodes: v.nodes.map((n) => n.target.join(' ')) })),
                    passes: r.passes.length, incomplete: r.incomplete.map((v) => v.id),
                    inapplicable: r.inapplicable.length })), axeTags);
  console.log(`web test: axe-core on ${screen}: ${result.violations.length} violations, ${result.passes} rules passed, `
    + `${result.incomplete.length} to check by hand (${result.incomplete.join(', ') || 'none'}), ${result.inapplicable} not applicable`);
  if (result.violations.length > 0) {
    throw new Error(`axe-core on ${screen}: ${result.violations.map((v) => `${v.id} (${v.impact}: ${v.help}) at ${v.nodes.join('; ')}`).join('\n')}`);
  }
}

steps.push(
  ['keyboard alone: the lesson from the title to Exit, no pointer event', async () => {
    theoryText();
    await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async () => {
      await page.goto(address);
      await waitPixel(630, 505, BUTTON);
      await waitDescribed('the title was never described', (d) => d.screen === 'menu');
      // The canvas has the keys from the start, as the desktop's window has.
      if (!(await page.evaluate(() => document.activeElement.id === 'canvas'))) throw new Error('the canvas does not have the keys at the start');
      await key('Tab');
      await waitPixel(622, 533, RING);  // left of "Демонстрация"
      await key('Enter');
      await waitPixel(300, 300, BAND);
      await key('Tab');
      await waitPixel(580, 449, RING);  // left of the left count box
      await keys('6', 'Enter');
      await waitPixel(215, 300, [200, 200, 200]);  // a delimiter of six columns, not of ten
      await keys('Tab', '6', 'Enter');
      await waitPixel(923, 300, [200, 200, 200]);
      await keys('Tab', 'Enter');
      await waitPixel(420, 555, [100, 200, 255]);  // the list's first row, highlighted
      await key('Enter');
      await waitPixel(585, 431, WHITE);  // the left histogram is complete
      // The left list went with its entry: the focus has gone on to the right list.
      await waitDescribed('the focus did not go on to the right list', (d) => d.focused === 3);
      await keys('ArrowDown', 'Enter');
      await waitPixel(300, 700, BAND);  // the pass begins
      // And from there, past the second histogram and the duplicate box, to Formula, which Space
      // would press: P pauses.
      await waitPixel(1331, 529, RING);
      await key('p');
      await waitDescribed('P did not pause', (d) => d.label.includes('Пауза'));
      // Pause, Next step, Back, Reload, then the speed list.
      await keys('Tab', 'Tab', 'Tab', 'Tab', 'Tab');
      await waitPixel(1331, 695, RING);
      await keys('Enter', 'ArrowUp', 'ArrowUp', 'ArrowUp');
      await waitPixel(1340, 440, [100, 200, 255]);  // "x8", highlighted in the list that opens upward
      await key('Enter');
      await waitDescribed('x8 was not picked', (d) => d.controls.some((c) => c.role === 'list' && c.value === 'x8'));
      await key('p');
      await waitDescribed('the pass never ended', (d) => d.label.includes('Проход закончен'));
      await key('PageDown');
      await waitDescribed('Next step did not come with its Gauss box', (d) => d.label.includes('Шаг 2')
        && d.controls.some((c) => c.id === 7));
      // Back from the speed list to the Gauss box: Formula, Pause, Next step, Back, Reload.
      for (let i = 0; i < 6; ++i) await key('Shift+Tab');
      await waitDescribed('Shift+Tab did not reach the Gauss box', (d) => d.focused === 7);
      await key('Space');
      await waitDescribed('the Gauss box was not ticked', (d) => d.controls.some((c) => c.id === 7 && c.checked));
      await shot('keyboard-gauss');
      for (let i = 0; i < 7; ++i) await key('Tab');
      await waitDescribed('Tab did not reach RUS/ENG', (d) => d.focused === 14);
      // No trap: past the last control the page's own "?" has the keys, and Shift+Tab comes back.
      await key('Tab');
      await waitFor('Tab on the last control did not leave the picture', () =>
        page.evaluate(() => document.activeElement.id === 'help-button'));
      await waitDescribed('the ring stayed on the picture that has not the keys', (d) => d.focused === null);
      await shot('keyboard-left-the-picture');
      await key('Shift+Tab');
      await waitDescribed('Shift+Tab from the page did not come back to the last control', (d) => d.focused === 14);
      await key('Enter');
      await waitDescribed('RUS/ENG did not switch', (d) => d.lang === 'en' && d.label.startsWith('Demonstration'));
      if ((await page.evaluate(() => document.documentElement.lang)) !== 'en') throw new Error('<html lang> stayed ru');
      await key('Escape');
      await waitPixel(630, 505, BUTTON);
      await keys('Tab', 'Enter');  // "Theory", after "Demonstration"
      await waitDescribed('no theory page', (d) => d.theoryPage === 1);
      await keys('Tab', 'Tab', 'Enter');  // ">"
      await waitDescribed('page 2 did not come', (d) => d.theoryPage === 2);
      await key('Space');  // ">" again
      await waitDescribed('page 3 did not come', (d) => d.theoryPage === 3);
      await waitFor('the words of page 3 are not there to read', async () => {
        const words = await page.evaluate(() => [...document.querySelectorAll('#theory-text .theory-page:not([hidden]) [lang]:not([hidden])')]
          .map((e) => e.textContent));
        return (words.length === 1 && words[0].includes('3')) || `shown: ${JSON.stringify(words)}`;
      });
      await keys('Shift+Tab', 'Enter', 'Enter');  // "<" twice
      await waitDescribed('page 1 did not come back', (d) => d.theoryPage === 1);
      await key('Escape');
      await waitDescribed('no title screen', (d) => d.screen === 'menu');
      await keys('Tab', 'Enter');
      await waitDescribed('no credits', (d) => d.screen === 'authors');
      await key('Escape');
      await waitDescribed('no title screen', (d) => d.screen === 'menu');
      await keys('Tab', 'Enter');  // "Exit"
      await waitFor('the program did not end', () => page.locator('#ended').isVisible());
    });
  }],
  ['axe-core: the title, the entry, a finished pass and a theory page; the accessibility tree', async () => {
    theoryText();
    await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async () => {
      await page.goto(address);
      await waitPixel(630, 505, BUTTON);
      await waitDescribed('the title was never described', (d) => d.screen === 'menu');
      await runAxe('the title');
      await click(791, 533);  // "Демонстрация"
      await waitDescribed('no demonstration', (d) => d.screen === 'demo');
      await runAxe('the entry');
      // The twins act as their controls: the ring follows the one with the focus, a count typed
      // into one is the count's, a list's choice is the list's.
      await page.focus('#twin-0');
      await waitDescribed('the ring did not follow the count\'s twin', (d) => d.focused === 0);
      await waitPixel(580, 449, RING);
      await page.fill('#twin-0', '7');
      await page.press('#twin-0', 'Enter');  // a number input's value is given on Enter or on leaving it
      await waitPixel(202, 300, [200, 200, 200]);  // a delimiter of seven columns, not of ten
      await page.fill('#twin-0', '10');
      await page.press('#twin-0', 'Enter');
      await waitDescribed('ten values did not come back', (d) => d.tables[0].rows.length === 10);
      // The histogram's slider steps its column as the keys on the picture do: by hundredths, by
      // tenths with Shift.
      await page.focus('#twin-4');
      for (const [press, want] of [['ArrowUp', '0.01'], ['Shift+ArrowUp', '0.11'], ['ArrowDown', '0.1']]) {
        await page.keyboard.press(press);
        await waitFor(`${press} on the histogram's twin did not make it ${want}`, async () => {
          const now = await page.getAttribute('#twin-4', 'aria-valuenow');
          return now === want || `aria-valuenow is ${now}`;
        });
      }
      await page.selectOption('#twin-13', '3');
      await waitDescribed('x8 was not picked from the twin', (d) => d.controls.some((c) => c.id === 13 && c.value === 'x8'));
      await click(499, 525);  // uniform on the left
      await waitPixel(420, 555, BUTTON);
      await click(499, 575);
      await click(1208, 525);  // and on the right: the pass
      await waitPixel(1130, 555, BUTTON);
      await click(1208, 575);
      await waitDescribed('the pass never ended', (d) => d.label.includes('Проход закончен'));
      await waitFor('the live region never said the pass ended', async () =>
        (await page.locator('#live').innerText()).includes('Проход закончен'));
      await runAxe('a finished pass');
      await page.focus('#twin-8');
      await page.keyboard.press('Enter');
      await waitDescribed('the Formula twin did not press Formula', (d) => d.controls.some((c) => c.id === 8 && c.pressed));
      if ((await page.getAttribute('#twin-8', 'aria-pressed')) !== 'true') throw new Error('the Formula twin is not shown pressed');
      const tree = await page.locator('body').ariaSnapshot();
      const want = ['button "Пауза"', 'button "Следующий шаг"', 'combobox "Скорость"', 'checkbox "Показать распределение Гаусса"',
                    'img "Демонстрация. Шаг 1. Проход закончен', 'table "Сумма: 19 значений от 0 до 18, всего 1.0"',
                    'rowheader "9"', 'cell "0.1"', 'status', 'Проход закончен. Сумма: 19 значений'];
      const missing = want.filter((w) => !tree.includes(w));
      if (missing.length > 0) throw new Error(`the accessibility tree lacks ${missing.join(', ')}:\n${tree}`);
      // Abridged: the controls, the sum's first rows, the live region.
      const lines = tree.split('\n');
      const sumAt = lines.findIndex((l) => l.includes('table "Сумма'));
      const statusAt = lines.findIndex((l) => l.includes('- status'));
      console.log('web test: the accessibility tree after a pass, abridged:\n'
        + [...lines.filter((l) => /^\s*- '?(img|button|combobox|checkbox|spinbutton|slider)/.test(l)),
           ...lines.slice(sumAt, sumAt + 12), '      …', ...lines.slice(statusAt, statusAt + 6)].join('\n'));
      await click(1470, 862);  // RUS/ENG
      await waitDescribed('no English', (d) => d.lang === 'en');
      await waitFor('the live region never said the switch', async () =>
        (await page.locator('#live').innerText()).includes('English'));
      // Each part in its language: every Russian word is in an element marked Russian, and the
      // lines said before RUS/ENG keep theirs; the page's English parts are marked English.
      const unmarked = await page.evaluate(() => {
        const wrong = [];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          const holder = node.parentElement;
          if (!holder || holder.closest('script, style, code')) continue;
          const lang = holder.closest('[lang]').lang;
          const text = node.textContent.trim();
          if (/[А-Яа-яЁё]/.test(text) && lang !== 'ru') wrong.push(`"${text}" in ${lang}`);
          if (!/[А-Яа-яЁё]/.test(text) && /[A-Za-z]{4}/.test(text) && lang !== 'en' && holder.closest('#help, #portrait, #status, #ended, #failed, #missing')) wrong.push(`"${text}" in ${lang}`);
        }
        const live = [...document.querySelectorAll('#live p')].map((p) => `${p.lang}: ${p.textContent}`);
        return { wrong, live };
      });
      if (unmarked.wrong.length > 0) throw new Error(`parts in another language than their lang: ${unmarked.wrong.join('; ')}`);
      console.log(`web test: the live region after ENG, each line with its lang: ${unmarked.live.join(' | ')}`);
      const english = await page.locator('body').ariaSnapshot();
      const wantEnglish = ['button "Pause"', 'button "Next step"', 'combobox "Speed"', 'checkbox "Show Gauss distribution"',
                           'table "Sum: 19 values from 0 to 18, total 1.0"', 'English'];
      const missingEnglish = wantEnglish.filter((w) => !english.includes(w));
      if (missingEnglish.length > 0) throw new Error(`the English tree lacks ${missingEnglish.join(', ')}:\n${english}`);
      await click(1187, 779);  // "Back"
      await waitDescribed('no title screen', (d) => d.screen === 'menu');
      await click(791, 616);  // "Theory"
      await waitDescribed('no theory page', (d) => d.screen === 'theory');
      await waitFor('the theory page\'s words never came', async () =>
        (await page.locator('#theory-text').ariaSnapshot()).includes('heading "'));
      await runAxe('a theory page');
    });
  }],
  ['taps on the touch row: the curve, the distribution function, slow motion, the values, End and a step back', async () => {
    for (const viewport of [{ width: 1024, height: 768 }, { width: 844, height: 390 }]) {
      await inPage({ viewport, hasTouch: true, isMobile: true }, async () => {
        const where = `${viewport.width}×${viewport.height}`;
        await page.goto(address);
        await waitDesign(756, 606, BUTTON);
        await pressDesign(tap, 949, 640);  // "Демонстрация"
        await waitDescribed(`${where}: no demonstration`, (d) => d.screen === 'demo');
        await waitFor(`${where}: no touch row`, () => page.locator('#touch-row').isVisible());
        // In the strip, clear of the picture and in view.
        const [row, picture, view] = await page.evaluate(() => [document.getElementById('touch-row').getBoundingClientRect(),
          document.getElementById('canvas').getBoundingClientRect(), [innerWidth, innerHeight]]);
        const overlaps = row.left < picture.right && picture.left < row.right && row.top < picture.bottom && picture.top < row.bottom;
        if (overlaps || row.left < 0 || row.top < 0 || row.right > view[0] || row.bottom > view[1]) {
          throw new Error(`${where}: the touch row at ${JSON.stringify(row)} is over the picture at ${JSON.stringify(picture)} or out of view`);
        }
        await shot(`touch-row-${viewport.width}`);
        // A finger's targets: 44 CSS px at least, "?" and every lecture aid, none over the picture.
        if (!(await page.evaluate(() => matchMedia('(pointer: coarse)').matches))) throw new Error(`${where}: the touch screen's pointer is not coarse`);
        const targets = await page.evaluate(() => ['#help-button', ...[...document.querySelectorAll('#touch-row button')]
          .map((b) => `#touch-row [data-key="${b.dataset.key}"]`)].map((selector) => {
          const box = document.querySelector(selector).getBoundingClientRect();
          return { selector, left: box.left, top: box.top, right: box.right, bottom: box.bottom,
                   width: box.width, height: box.height };
        }));
        console.log(`web test: ${where}, pointer: coarse, targets (CSS px): `
          + targets.map((t) => `${t.selector.replace('#touch-row ', '')} ${t.width}×${t.height}`).join(', '));
        for (const t of targets) {
          const over = t.left < picture.right && picture.left < t.right && t.top < picture.bottom && picture.top < t.bottom;
          if (t.width < 44 || t.height < 44 || over) {
            throw new Error(`${where}: ${t.selector} is ${t.width}×${t.height} CSS px at (${t.left}, ${t.top})${over ? ', over the picture' : ''}`);
          }
        }
        const tapRow = async (keyName) => {
          await page.locator(`#touch-row [data-key="${keyName}"]`).tap();
          await refreshes();
        };
        const pressed = (keyName) => page.locator(`#touch-row [data-key="${keyName}"]`).getAttribute('aria-pressed');
        await tapRow('g');
        await waitDescribed(`${where}: G did not turn the curve on`, (d) => d.curve);
        if ((await pressed('g')) !== 'true') throw new Error(`${where}: G is not shown pressed`);
        await tapRow('c');
        await waitDescribed(`${where}: C did not show the distribution function`, (d) => d.cdf);
        if ((await pressed('c')) !== 'true') throw new Error(`${where}: C is not shown pressed`);
        await tapRow('c');
        await waitDescribed(`${where}: C did not bring the histogram back`, (d) => !d.cdf);
        await tapRow('s');
        await waitDescribed(`${where}: S did not slow the motion`, (d) => d.slowMotion === 2);
        const slow = await page.locator('#touch-row [data-key="s"]').innerText();
        if (slow !== '×½') throw new Error(`${where}: S shows '${slow}', not ×½`);
        await tapRow('v');
        await waitDescribed(`${where}: V did not show the values`, (d) => d.values);
        // A pass, ended at once by End; then Next step, ended too, and a step back to the first.
        await pressDesign(tap, 599, 630);
        await waitDesign(504, 666, BUTTON);
        await pressDesign(tap, 599, 690);
        await pressDesign(tap, 1450, 630);
        await waitDesign(1356, 666, BUTTON);
        await pressDesign(tap, 1450, 690);
        await waitDescribed(`${where}: the pass did not begin`, (d) => d.label.includes('Идёт проход'));
        await tapRow('end');
        await waitDescribed(`${where}: End did not finish the pass`, (d) => d.label.includes('Шаг 1. Проход закончен'));
        await pressDesign(tap, 1425, 835);  // "Следующий шаг"
        await waitDescribed(`${where}: no step 2`, (d) => d.label.includes('Шаг 2. Идёт проход'));
        await tapRow('end');
        await waitDescribed(`${where}: End did not finish the second pass`, (d) => d.label.includes('Шаг 2. Проход закончен'));
        await tapRow('page_up');
        await waitDescribed(`${where}: the step back did not come`, (d) => d.label.includes('Шаг 1. Проход закончен'));
        await tapRow('s');
        await tapRow('s');
        await waitDescribed(`${where}: S did not come round to ×1`, (d) => d.slowMotion === 1);
        await shot(`touch-row-${viewport.width}-after`);
      });
    }
  }],
  ['the picture has the keys again after "?", after a touch-row button and after a click on it', async () => {
    await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async () => {
      await page.goto(address);
      await waitPixel(630, 505, BUTTON);
      await click(791, 533);  // "Демонстрация"
      await waitDescribed('no demonstration', (d) => d.screen === 'demo');
      const keyActs = async (after, name, holds) => {
        await key(name);
        await waitDescribed(`${name} did nothing after ${after} (the keys are on ${await activeElement()})`, holds);
        console.log(`web test: ${name} acts after ${after}`);
      };
      await page.locator('#help-button').click();
      await waitFor('the key list did not open', () => page.locator('#help').isVisible());
      await page.locator('#help-button').click();
      await keyActs('"?" opened and closed', 'g', (d) => d.curve);
      if ((await page.getAttribute('#help-button', 'aria-expanded')) !== 'false') throw new Error('"?" still says it is expanded');
      // Opened from the keyboard, Escape closes the list and gives the keys back too.
      await page.focus('#help-button');
      await key('Enter');
      await waitFor('Enter did not open the key list', () => page.locator('#help').isVisible());
      await key('Escape');
      await waitFor('Escape did not close the key list', async () => !(await page.locator('#help').isVisible()));
      await keyActs('"?" opened by Enter and closed by Escape', 'g', (d) => !d.curve);
      await page.locator('#touch-row [data-key="v"]').click();
      await waitDescribed('the touch row did not show the values', (d) => d.values);
      await keyActs('a touch-row button', 'v', (d) => !d.values);
      // A click beside the picture takes the keys from it; one on the picture gives them back,
      // without a ring on any control, and Tab then starts at the first control.
      await page.mouse.click(8, HEIGHT / 2);
      if ((await activeElement()) === '#canvas') throw new Error('a click beside the picture left it the keys');
      await click(800, 20);
      await keyActs('a click on the picture', 'g', (d) => d.curve && d.focused === null);
      await key('Tab');
      await waitDescribed('Tab after a click did not start at the first control', (d) => d.focused === 0);
    });
  }],
  ['the focus stays on a control when its own goes: a pick, a finished entry, the duplicate box, Exit', async () => {
    await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async () => {
      await page.goto(address);
      await waitPixel(630, 505, BUTTON);
      await click(791, 533);  // "Демонстрация"
      await waitDescribed('no demonstration', (d) => d.screen === 'demo');
      const lands = async (after, want) => {
        await waitFor(`after ${after} the focus is not on ${want}`, async () => {
          const got = await activeElement();
          return got === want || `it is on ${got}`;
        });
        console.log(`web test: after ${after}, document.activeElement is ${await activeElement()}`);
      };
      // The twins of controls that stay are the same elements, where a screen reader keeps its place.
      await page.evaluate(() => { window.keptTwins = [...document.querySelectorAll('#twins > *')]; });
      await page.focus('#twin-2');
      await waitDescribed('the ring did not follow the list\'s twin', (d) => d.focused === 2);
      await page.selectOption('#twin-2', '0');  // uniform
      await waitDescribed('the uniform template was not picked', (d) => !d.controls.some((c) => c.id === 2));
      await lands('a template picked through its twin', '#twin-3');
      await waitDescribed('the ring is not on the next list', (d) => d.focused === 3);
      const remade = await page.evaluate(() => window.keptTwins.filter((twin) => {
        const now = document.getElementById(twin.id);
        return now && now !== twin;
      }).map((twin) => twin.id));
      if (remade.length > 0) throw new Error(`the twins ${remade.join(', ')} were made anew though their controls stayed`);
      await page.focus('#twin-6');
      await waitDescribed('the ring did not follow the duplicate box\'s twin', (d) => d.focused === 6);
      await key('Space');
      await waitDescribed('the duplicate box did not end the entry', (d) => !d.controls.some((c) => c.id === 6));
      await lands('the duplicate box ticked', '#twin-8');
      await page.focus('#twin-12');
      await key('Enter');  // "Перезапустить"
      await waitDescribed('Reload did not bring the entry back', (d) => d.controls.some((c) => c.id === 4));
      await lands('Reload', '#twin-12');
      await page.fill('#twin-0', '1');
      await page.press('#twin-0', 'Enter');
      await waitDescribed('no histogram of one value', (d) => d.tables[0].rows.length === 1);
      await page.focus('#twin-4');
      // Up on the histogram's twin until its one column holds everything.
      for (let i = 0; i < 100 && (await page.evaluate(() => document.activeElement.id === 'twin-4')); ++i) {
        for (let j = 0; j < 10; ++j) await page.keyboard.press('ArrowUp');
        await waitFor('the twin\'s keys were not taken', () => page.evaluate(() => Module.pageRequests.length === 0));
        await refreshes();
      }
      await waitDescribed('the entry did not end', (d) => !d.controls.some((c) => c.id === 4));
      await lands('the entry finished on its twin', '#twin-5');
      await page.focus('#twin-11');
      await key('Enter');  // "Назад"
      await waitDescribed('no title screen', (d) => d.screen === 'menu');
      await lands('Back through its twin, on the new screen', '#canvas');
      await page.focus('#twin-3');
      await key('Enter');  // "Выход"
      await waitFor('the program did not end', () => page.locator('#ended').isVisible());
      await lands('Exit', '#start-again');
    });
  }],
  ['a press that moves away before its release does nothing; released where it began, it acts', async () => {
    await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async () => {
      await page.goto(address);
      await waitPixel(630, 505, BUTTON);
      await waitDescribed('the title was never described', (d) => d.screen === 'menu');
      const drag = async (from, to) => {
        await page.mouse.move(...(await onPage(...from)));
        await page.mouse.down();
        await refreshes();
        await page.mouse.move(...(await onPage(...to)), { steps: 4 });
        await page.mouse.up();
        await refreshes();
      };
      // Down on "Демонстрация", up on the background beside it: still the title screen.
      await drag([791, 533], [300, 533]);
      await page.waitForTimeout(300);
      if ((await described()).screen !== 'menu') throw new Error('a press moved away from "Демонстрация" opened it');
      // Down on it, wandering off and back, up on it: it acts.
      await drag([791, 533], [791, 540]);
      await waitDescribed('a press released on "Демонстрация" did not open it', (d) => d.screen === 'demo');
      // A column of a histogram being entered: down on the third, up on the fifth sets nothing;
      // up on the third sets it, at the release's height.
      const column = (n, t) => [(150 + (n + 0.5) * 65) * scale, (150 + (1 - t) * 300) * scale];
      await drag(column(2, 0.4), column(4, 0.4));
      await page.waitForTimeout(300);
      const untouched = (await described()).tables[0].rows.map((r) => r[1]).join(' ');
      if (untouched !== '0 0 0 0 0 0 0 0 0 0') throw new Error(`a press moved to another column set ${untouched}`);
      await drag(column(2, 0.4), column(2, 0.6));
      await waitDescribed('a press released on its column set nothing', (d) => Number(d.tables[0].rows[2][1]) > 0.55);
      console.log(`web test: press moved away: title kept, columns ${untouched}; released in place: column 2 = ${(await described()).tables[0].rows[2][1]}`);
    });
  }],
  ['the browser\'s zoom at 200 %: the picture twice as large, sharp, the page scrolls, a tap acts where it lands', async () => {
    await inPage({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, hasTouch: true }, async () => {
      await page.goto(address);
      await waitDesign(756, 606, BUTTON);
      const before = await canvasBox();
      // What Ctrl + does to a page: as many device pixels, half as many CSS pixels, ratio 2.
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: 640, height: 360, deviceScaleFactor: 2, mobile: false });
      let box;
      await waitFor('the zoomed picture never took its size at the device\'s pixels', async () => {
        box = await canvasBox();
        return (Math.abs(box.cssWidth - before.cssWidth) < 1 && Math.abs(box.width - box.cssWidth * box.ratio) <= 1
                && Math.abs(box.height - box.cssHeight * box.ratio) <= 1) || `last ${boxText(box)}`;
      });
      const onScreen = (b) => b.cssWidth * b.ratio;
      console.log(`web test: zoom 100 %: ${boxText(before)}, ${onScreen(before)} device px wide; 200 %: ${boxText(box)}, ${onScreen(box)} device px wide`);
      if (Math.abs(onScreen(box) - 2 * onScreen(before)) > 2) throw new Error('at 200 % the picture is not twice as large on the screen');
      const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight, innerWidth, innerHeight]);
      if (scroll[0] <= scroll[2] || scroll[1] <= scroll[3]) throw new Error(`the zoomed page does not scroll: ${scroll}`);
      // Playwright's own screenshots would put its viewport back: the zoom's are taken by CDP.
      const zoomShot = async (name) => {
        const { data } = await cdp.send('Page.captureScreenshot', { format: 'png' });
        fs.writeFileSync(path.join(outDir, `${name}.png`), Buffer.from(data, 'base64'));
      };
      await page.evaluate(() => window.scrollTo(0, 0));
      await zoomShot('zoom-200-title');
      // "Демонстрация", scrolled into the middle of the view, then tapped.
      const [bx, by] = await designToCanvas(949, 640);
      await page.evaluate(([x, y]) => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        const k = r.width / document.getElementById('canvas').width;
        window.scrollBy(r.left + x * k - innerWidth / 2, r.top + y * k - innerHeight / 2);
      }, [bx, by]);
      await zoomShot('zoom-200-scrolled');
      await tap(bx, by);
      await waitDescribed('a tap on the zoomed, scrolled "Демонстрация" did not open it', (d) => d.screen === 'demo');
      await cdp.send('Emulation.clearDeviceMetricsOverride');
      await cdp.detach();
    });
  }],
  ['?no-letter-keys: the letter keys do nothing, the other keys and the buttons act, the switch in "?" turns them on', async () => {
    await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async () => {
      await page.goto(`${address}?no-letter-keys`);
      await waitPixel(630, 505, BUTTON);
      await click(791, 533);  // "Демонстрация"
      await waitDescribed('no demonstration', (d) => d.screen === 'demo' && !d.letterKeys);
      await keys('f', 'g', 'v', 's', 'p', 'h');
      await page.waitForTimeout(300);
      let d = await described();
      const pause = () => d.controls.find((c) => c.id === 9).pressed;
      const formula = () => d.controls.find((c) => c.id === 8).pressed;
      if (formula() || d.curve || d.values || d.slowMotion !== 1 || pause()) throw new Error(`a letter key acted: ${JSON.stringify({ formula: formula(), curve: d.curve, values: d.values, slow: d.slowMotion, pause: pause() })}`);
      await key('Space');
      await waitDescribed('Space did not pause', (x) => x.controls.find((c) => c.id === 9).pressed);
      await page.locator('#touch-row button[data-key="g"]').click();
      await waitDescribed('the touch row\'s G did not show the curve', (x) => x.curve);
      await page.locator('#help-button').click();
      if (await page.locator('#letter-keys').isChecked()) throw new Error('the switch says the letter keys are on');
      await page.locator('#letter-keys').check();
      await waitDescribed('the switch did not turn the letter keys on', (x) => x.letterKeys);
      await page.locator('#help-button').click();
      await key('f');
      await waitDescribed('F did not act once the letter keys were on', (x) => x.controls.find((c) => c.id === 8).pressed);
      d = await described();
      console.log(`web test: ?no-letter-keys: F G V S P H did nothing; Space paused, the touch row's G showed the curve; switched on, F showed the formula`);
    });
  }],
  ['the words of the title and of the credits are there to read', async () => {
    await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async () => {
      await page.goto(address);
      await waitPixel(630, 505, BUTTON);
      await waitDescribed('the title was never described', (d) => d.screen === 'menu');
      const title = await page.locator('#words').innerText();
      for (const want of ['Велмарская академия', 'Орвенское отделение', 'Компьютерная демонстрация по курсу',
                          'Статистическая физика', 'Построение распределения вероятностей', 'суммы случайных величин']) {
        if (!title.includes(want)) throw new Error(`the title's words lack '${want}': ${title}`);
      }
      await click(791, 699);  // "Авторы"
      await waitDescribed('no credits', (d) => d.screen === 'authors');
      const credits = await page.locator('#words').innerText();
      for (const want of ['Лектор: Ерашов Тихон Велимирович', 'Руководитель: Мирская Ульяна Тимуровна', 'Збруев Лука', 'Тальцев Ермак']) {
        if (!credits.includes(want)) throw new Error(`the credits' words lack '${want}': ${credits}`);
      }
      console.log(`web test: the title's words: ${title.split('\n').join(' | ')}`);
      console.log(`web test: the credits' words: ${credits.split('\n').join(' | ')}`);
    });
  }],
);

// The contrast scheme on the canvas, from its pixels. Text: each pixel of the histograms' label
// inks, which nothing else is drawn in, against its neighbours of another colour (those labels are
// drawn without smoothing, so a neighbour is what is behind them). Boundaries: each run along a
// row of a control's fill (a button's, a list's, the band's), as wide as a control, ends in its edge, whose colour is
// measured against the background beyond it; a run that ends on the background has no edge, and
// its fill is measured against the background. The ratios are WCAG's.
function canvasContrast() {
  return page.evaluate(async () => {
    const canvas = document.getElementById('canvas');
    const { width, height } = canvas;
    const data = await Module.readPicture(0, 0, width, height);
    const at = (x, y) => { const i = 4 * (y * width + x); return [data[i], data[i + 1], data[i + 2]]; };
    const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
    const lum = (c) => {
      const l = c.map((v) => { const s = v / 255; return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; });
      return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    };
    const ratio = (a, b) => { const [p, q] = [lum(a), lum(b)].sort((u, v) => v - u); return (p + 0.05) / (q + 0.05); };
    const inks = [[0, 110, 0], [150, 0, 0], [0, 150, 0]];
    const fills = [[240, 240, 240], [230, 230, 230], [0, 60, 150], [100, 200, 255]];
    const white = [255, 255, 255];
    let text = 21; let boundary = 21; let labelPixels = 0; let runs = 0; let where = null;
    for (let y = 1; y < height - 1; ++y) {
      let runStart = -1; let runFill = null;
      for (let x = 1; x < width - 1; ++x) {
        const c = at(x, y);
        if (inks.some((ink) => same(ink, c))) {
          ++labelPixels;
          for (const n of [at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)]) {
            if (!same(n, c)) text = Math.min(text, ratio(c, n));
          }
        }
        const fill = fills.find((f) => same(f, c)) || null;
        if (runFill && (!fill || !same(fill, runFill))) {
          // A run of one fill ended at x (and began at runStart): both its ends.
          // As long as the narrowest control (a check box is 60 design units), and longer than
          // any flat stretch of a photograph's or emblem's pixels.
          if (x - runStart >= 40) {
            ++runs;
            for (const [from, step] of [[x, 1], [runStart - 1, -1]]) {
              const edge = at(from, y);
              if (same(edge, white) && same(at(Math.min(Math.max(from + 5 * step, 0), width - 1), y), white)) {
                if (ratio(runFill, white) < boundary) where = [from, y, runFill, edge];
                boundary = Math.min(boundary, ratio(runFill, white));
                continue;
              }
              let beyond = from;
              while (beyond > 0 && beyond < width - 1 && same(at(beyond, y), edge) && Math.abs(beyond - from) < 8) beyond += step;
              // What counts is an edge against the background outside it (six pixels of it); the
              // smoothed edge of a label inside a button, or the line between two rows of a
              // list, leads on to more of the control instead.
              let clear = 0;
              while (clear < 6 && same(at(Math.min(Math.max(beyond + clear * step, 0), width - 1), y), white)) ++clear;
              if (clear < 6) continue;
              if (ratio(edge, white) < boundary) where = [from, y, runFill, edge];
              boundary = Math.min(boundary, ratio(edge, white));
            }
          }
          runFill = null;
        }
        if (fill && !runFill) { runFill = fill; runStart = x; }
      }
    }
    return { text: Number(text.toFixed(2)), boundary: Number(boundary.toFixed(2)), labelPixels, runs, where };
  });
}

steps.push(
  ['the contrast scheme: its button on every screen, K, ?contrast and the system\'s wish; axe-core and the canvas\'s contrast in it', async () => {
    theoryText();
    const figures = {};
    const measure = async (screen) => {
      await refreshes();
      const f = await canvasContrast();
      figures[screen] = f;
      console.log(`web test: contrast scheme on ${screen}: least label text ${f.text} : 1 (${f.labelPixels} label pixels), `
        + `least boundary ${f.boundary} : 1 (${f.runs} fills' ends)`);
      if (f.labelPixels > 0 && f.text < 4.5) throw new Error(`${screen}: a label is ${f.text} : 1`);
      if (f.boundary < 3) throw new Error(`${screen}: a control's edge is ${f.boundary} : 1 (x, y, fill, edge: ${JSON.stringify(f.where)})`);
    };
    const button = '#touch-row [data-key="k"]';
    const named = async (want, pressed) => {
      await waitFor(`the contrast button is not "${want}", pressed ${pressed}`, async () => {
        const [label, state, visible] = [await page.getAttribute(button, 'aria-label'), await page.getAttribute(button, 'aria-pressed'),
          await page.locator(button).isVisible()];
        return (visible && label === want && state === String(pressed)) || `"${label}", pressed ${state}, visible ${visible}`;
      });
    };
    await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT } }, async () => {
      await page.goto(address);
      await waitPixel(630, 505, BUTTON);
      await waitDescribed('the title was never described', (d) => d.screen === 'menu' && !d.contrast);
      // The design's colours fail the same measures: they find faults.
      const design = await canvasContrast();
      if (design.boundary >= 3) throw new Error(`the design's title measured ${design.boundary} : 1 at its buttons' edges`);
      await named('Контраст K', false);
      await page.locator(button).click();
      await waitDescribed('the button did not switch the scheme on', (d) => d.contrast);
      await named('Контраст K', true);
      await shot('contrast-title');
      await runAxe('the title, contrast scheme');
      await measure('the title');
      await click(791, 533);  // "Демонстрация"
      await waitDescribed('no demonstration', (d) => d.screen === 'demo');
      await shot('contrast-entry');
      await runAxe('the entry, contrast scheme');
      await measure('the entry');
      // The values and the curve, then two uniform distributions and the pass, ended at once.
      await page.locator('#touch-row [data-key="g"]').click();
      await page.locator('#touch-row [data-key="v"]').click();
      await click(499, 525);
      await click(499, 575);
      await click(1208, 525);
      await click(1208, 575);
      await waitDescribed('the pass did not begin', (d) => d.label.includes('Идёт проход'));
      await page.locator('#touch-row [data-key="end"]').click();
      await waitDescribed('End did not finish the pass', (d) => d.label.includes('Проход закончен'));
      await pressDesign(click, 1130, 650);  // the Gauss box
      await waitDescribed('the Gauss box was not ticked', (d) => d.controls.some((c) => c.id === 7 && c.checked));
      await page.keyboard.press('f');
      await waitDescribed('Formula did not show', (d) => d.controls.some((c) => c.id === 8 && c.pressed));
      await shot('contrast-pass');
      await runAxe('a finished pass, contrast scheme');
      await measure('a finished pass');
      await key('Escape');
      await waitDescribed('no title screen', (d) => d.screen === 'menu');
      await click(791, 616);  // "Теория"
      await waitDescribed('no theory page', (d) => d.screen === 'theory');
      await key('PageDown');
      await key('PageDown');
      await waitDescribed('no theory page 3', (d) => d.theoryPage === 3);
      await shot('contrast-theory-3');
      await runAxe('a theory page, contrast scheme');
      await measure('theory page 3');
      await key('Escape');
      await keys('Tab', 'Tab', 'Tab', 'Enter');
      await waitDescribed('no credits', (d) => d.screen === 'authors');
      await measure('the credits');
      // K on the picture switches it off again; the button follows.
      await page.focus('#canvas');
      await key('k');
      await waitDescribed('K did not switch the scheme off', (d) => !d.contrast);
      await named('Контраст K', false);
      await key('Escape');
      await waitDescribed('no title screen', (d) => d.screen === 'menu');
      await click(1496, 846);  // RUS/ENG
      await named('Contrast K', false);
    });
    // Asked for in the address, or by the system: on from the first frame.
    for (const [what, options, url] of [['?contrast', {}, `${address}?contrast`],
      ['prefers-contrast: more', { contrast: 'more' }, address], ['forced-colors: active', { forcedColors: 'active' }, address]]) {
      await inPage({ viewport: { width: PAGE_WIDTH, height: HEIGHT }, ...options }, async () => {
        await page.goto(url);
        await waitDescribed(`${what}: the scheme was not on at the start`, (d) => d.screen === 'menu' && d.contrast);
        await named('Контраст K', true);
      });
    }
  }],
);

const activeElement = () => page.evaluate(() => {
  const e = document.activeElement;
  return e.id ? `#${e.id}` : e.tagName.toLowerCase();
});

// ---- The frames a second on a slow laptop, and the fast path that gives them -----------------
// The page puts on the canvas only what a frame changed, straight from the program's memory;
// `?no-fast-path` has every frame drawn whole and copied by SDL. The two are driven through the
// same pass on a clock of the test's own, a frame at a time, and must show the same canvas after
// every frame. Then the frames a second of a pass at x8 with the curve and the values, at both
// pixel ratios, with Chromium's CPU at its speed and slowed 4×: figures, which no time fails.
const PASS_QUERY = '?bell&values';
const LAPTOPS = { 1: { width: 1366, height: 768 }, 2: { width: 1440, height: 789 } };
const FRAME_MS = 16;  // a step of the test's clock: one refresh

// Two words for the canvas's whole picture (rows in `rows` pieces, when asked), to compare frames
// without carrying their pixels out of the page.
async function canvasHashes(rows = 1) {
  return page.evaluate(async (pieces) => {
    const canvas = document.getElementById('canvas');
    const data = await Module.readPicture(0, 0, canvas.width, canvas.height);
    const words = new Uint32Array(data.buffer);
    const perPiece = Math.ceil(canvas.height / pieces) * canvas.width;
    const out = [];
    for (let start = 0; start < words.length; start += perPiece) {
      let a = 2166136261;
      let b = 5381;
      for (let i = start, end = Math.min(words.length, start + perPiece); i < end; ++i) {
        a = Math.imul(a ^ words[i], 16777619);
        b = (Math.imul(b, 33) + words[i]) | 0;
      }
      out.push(`${a >>> 0}.${b >>> 0}`);
    }
    return [canvas.width, canvas.height, out];
  }, rows);
}

// Up to the last click before a pass: x8, uniform on the left, the right's list open.
async function beforePass() {
  await waitDesign(756, 606, BUTTON);
  await pressDesign(click, 949, 640);  // "Демонстрация"
  await waitDesign(360, 360, BAND);
  await pressDesign(click, 1724, 834);  // speed
  await waitDesign(1608, 528, BUTTON);
  await pressDesign(click, 1724, 556);  // x8
  await waitDesign(1608, 528, WHITE);
  await pressDesign(click, 599, 630);  // left template
  await waitDesign(504, 666, BUTTON);
  await pressDesign(click, 599, 690);  // uniform
  await waitDesign(702, 517, WHITE);
  await pressDesign(click, 1450, 630);  // right template
  await waitDesign(1356, 666, BUTTON);
}

// Whether every column of the sum has come.
async function sumComplete() {
  const k = (await canvasSize())[0] / 1920;
  for (let n = 0; n < 19; ++n) {
    const got = await pixel((150 + ((n + 0.5) * 1000) / 19) * k, 1000 * k - 3);
    if (same(got, BAND) || same(got, WHITE)) return false;
  }
  return true;
}

async function fastPathSame(ratio) {
  const pages = [];
  const contexts = [];
  const own = page;
  try {
    for (const query of [PASS_QUERY, `${PASS_QUERY}&no-fast-path`]) {
      const context = await browser.newContext({ viewport: LAPTOPS[ratio], deviceScaleFactor: ratio });
      contexts.push(context);
      page = await context.newPage();
      watchPage(page);
      // Installed before the page's scripts: the program's clock and refreshes are the test's.
      await page.clock.install({ time: 0 });
      await page.goto(address + query);
      await beforePass();
      pages.push(page);
    }
    // Both at the same moment of the test's clock, the pointer in the same place.
    for (const p of pages) {
      page = p;
      await page.clock.pauseAt(600000);
      await page.mouse.click(...(await onPage(...(await designToCanvas(1450, 690)))));  // uniform: the pass
    }
    let frames = 0;
    let pixels = 0;
    // Until the sum is complete and the picture has then stood still for half a second.
    let complete = false;
    let still = 0;
    let last = null;
    for (; still < 30; ++frames) {
      if (frames > 3000) throw new Error(`ratio ${ratio}: the pass did not end and stand still within ${frames} frames`);
      const seen = [];
      for (const p of pages) {
        page = p;
        await page.clock.runFor(FRAME_MS);
        seen.push(await canvasHashes());
      }
      if (seen[0][2][0] !== seen[1][2][0] || !same(seen[0].slice(0, 2), seen[1].slice(0, 2))) {
        const rows = [];
        for (const p of pages) {
          page = p;
          rows.push((await canvasHashes(seen[0][1]))[2]);
        }
        const differ = rows[0].map((h, y) => (h !== rows[1][y] ? y : -1)).filter((y) => y >= 0);
        throw new Error(`ratio ${ratio}, frame ${frames} of the pass: the canvas differs with the fast path off, in ${differ.length} rows from row ${differ[0]}`);
      }
      pixels += seen[0][0] * seen[0][1];
      page = pages[0];
      still = complete && seen[0][2][0] === last ? still + 1 : 0;
      last = seen[0][2][0];
      if (!complete && frames % 10 === 9) complete = await sumComplete();
    }
    console.log(`web test: fast path on and off, ratio ${ratio}, canvas ${(await canvasSize()).join('×')}: ${frames} frames of a pass and after it until the picture stood still, ${(pixels / 1e6).toFixed(0)} M pixels compared, 0 differ`);
    // At rest, a second of frames puts nothing on the canvas.
    page = pages[0];
    // (Counted where the program gives its areas to the page, and in any copy SDL makes itself.)
    await page.evaluate(() => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      window.putsAtRest = -Module.canvasPuts;
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        ++window.putsAtRest;
        return put.apply(this, args);
      };
    });
    await page.clock.runFor(60 * FRAME_MS);
    const puts = await page.evaluate(() => window.putsAtRest + Module.canvasPuts);
    if (puts !== 0) throw new Error(`ratio ${ratio}: ${puts} copies to the canvas in a second at rest after the pass`);
  } finally {
    page = own;
    for (const context of contexts) await context.close();
  }
}

// The frames a second during a pass, and the main thread's work in a frame that changed the
// canvas (the program's frame and the page's own, inside the refresh).
async function passFramesASecond(ratio, slowdown) {
  await inPage({ viewport: LAPTOPS[ratio], deviceScaleFactor: ratio }, async (context) => {
    await page.addInitScript(() => {
      const work = window.frameWork = { on: false, ms: [] };
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => raf((t) => {
        const start = performance.now();
        callback(t);
        if (work.on) work.ms.push(performance.now() - start);
      });
    });
    await page.goto(address + PASS_QUERY);
    await beforePass();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await page.evaluate(() => {
      window.frameTimes = [];
      window.frameWork.on = true;
      const f = (t) => { window.frameTimes.push(t); requestAnimationFrame(f); };
      requestAnimationFrame(f);
    });
    await pressDesign(click, 1450, 690);  // uniform: the pass
    await waitFor('the sum never became complete', async () => (await sumComplete()) || 'not yet');
    const [times, ms] = await page.evaluate(() => [window.frameTimes, window.frameWork.ms]);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
    // (The refreshes without a frame of the program, the hold's among them, cost nothing.)
    const busy = ms.filter((m) => m > 0.5).sort((a, b) => a - b);
    const size = await canvasSize();
    console.log(`web test: ${LAPTOPS[ratio].width}×${LAPTOPS[ratio].height} at ratio ${ratio} (canvas ${size.join('×')}), CPU ${slowdown === 1 ? 'at its speed' : `slowed ${slowdown}×`}, ${PASS_QUERY} x8: ${(1000 * gaps.length / (times[times.length - 1] - times[0])).toFixed(1)} frames a second during the pass, gaps median ${gaps[gaps.length >> 1].toFixed(1)} ms, 99th percentile ${gaps[Math.floor(gaps.length * 0.99)].toFixed(1)} ms; main thread in a drawn frame median ${busy[busy.length >> 1].toFixed(1)} ms`);
  });
}

// A worker that fails (a browser's bug, or a page's rules against workers) leaves the picture to
// the program's canvas: it is shown whole there at once, and the lesson goes on.
async function workerFails() {
  await inPage({ viewport: LAPTOPS[1] }, async () => {
    const said = [];
    page.on('console', (message) => { if (message.type() === 'error') said.push(message.text()); });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    // The worker takes its canvas, then fails on the first frame it is given.
    await page.addInitScript(() => {
      const Real = window.Worker;
      window.Worker = class extends Real {
        postMessage(message, transfer) {
          if (message && message.areas) {
            setTimeout(() => this.onerror(new ErrorEvent('error', { message: 'a failure the test made' })), 0);
            return;
          }
          super.postMessage(message, transfer);
        }
      };
    });
    await page.goto(address);
    await waitDesign(756, 606, BUTTON);
    if (!said.some((line) => line.includes('the picture worker failed (a failure the test made)'))) {
      throw new Error(`the page never said that the worker failed: ${JSON.stringify(said)}`);
    }
    if (!(await page.evaluate(() => document.getElementById('picture').hidden))) {
      throw new Error("the failed worker's canvas still lies over the picture");
    }
    await pressDesign(click, 949, 640);  // "Демонстрация"
    await waitDesign(360, 360, BAND);
    console.log(`web test: a worker that fails: '${said[0]}'; the title and then the demonstration drawn on the program's canvas`);
  }, false);
}

steps.push(
  ['a picture worker that fails: the page shows the picture itself, and the lesson goes on', workerFails],
  ['the canvas with the fast path on and off: the same after every frame of a pass at ratio 1; nothing copied at rest', () => fastPathSame(1)],
  ['the canvas with the fast path on and off: the same after every frame of a pass at ratio 2; nothing copied at rest', () => fastPathSame(2)],
  ['the frames a second during a pass, at both ratios, with the CPU at its speed', async () => {
    for (const ratio of [2, 1]) await passFramesASecond(ratio, 1);
  }],
  ['the frames a second during a pass, at both ratios, with the CPU slowed 4×', async () => {
    for (const ratio of [2, 1]) await passFramesASecond(ratio, 4);
  }],
);
