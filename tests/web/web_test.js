// Drives the browser build in Debian's headless Chromium, the way a lecturer goes through it:
// the title screen, a sum of two uniform distributions, the language switch, the theory pages,
// and "Выход". Reads the canvas's own pixels, at 1600 × 900 (scale 1600 / 1920).
//
//   node tests/web/web_test.js WEB_DIR OUTPUT_DIR
//
// Every wait has a bound on its tries. A failed step leaves its screenshot in OUTPUT_DIR and is
// named. Screenshots of the title, a pass, the finished sum and a theory page stay there too.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const [webDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(outDir, { recursive: true });

const WIDTH = 1600;
const HEIGHT = 900;
const scale = WIDTH / 1920;
const TRIES = 300;  // waits poll every 100 ms: at most half a minute each
const WHITE = [255, 255, 255];
const BUTTON = [240, 240, 240];
const BAND = [230, 230, 230];
const SUM_GREY = [100, 100, 100];

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// The folder as a static host serves it, on a port of the loopback the system picks.
function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let page;
let step = 'start-up';
const problems = [];  // what the program wrote to stderr, and errors of the page itself

async function pixel(x, y) {
  return page.evaluate(([px, py]) => {
    const context = document.getElementById('canvas').getContext('2d');
    return Array.from(context.getImageData(px, py, 1, 1).data.slice(0, 3));
  }, [Math.floor(x), Math.floor(y)]);
}

// A fingerprint of a region of the canvas, to tell whether it changed.
async function region(x, y, w, h) {
  return page.evaluate(([rx, ry, rw, rh]) => {
    const data = document.getElementById('canvas').getContext('2d').getImageData(rx, ry, rw, rh).data;
    let hash = 2166136261;
    for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619);
    return hash >>> 0;
  }, [x, y, w, h]);
}

async function canvasSize() {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height];
  });
}

const same = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

async function waitFor(what, condition) {
  let last;
  for (let i = 0; i < TRIES; ++i) {
    last = await condition();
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

// The page's next few refreshes: a frame of the program has run since (there is no hold then).
async function refreshes() {
  await page.evaluate(() => new Promise((resolve) => {
    let left = 4;
    const next = () => (--left === 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }));
}

// A click as a person makes it: the program handles each in a frame of its own, since a screen
// takes the pointer's position at the frame rather than the press's.
async function click(x, y) {
  await page.mouse.click(x, y);
  await refreshes();
}

async function shot(name) {
  await page.screenshot({ path: path.join(outDir, `${name}.png`) });
}

// The sum histogram: plot area (150, 700) × scale, (1000, 300) × scale; 19 columns for the sums
// 0 … 18 of two uniform distributions on ten values.
const sum = { x: 150 * scale, y: 700 * scale, w: 1000 * scale, h: 300 * scale, n: 19 };
const sumColumnX = (k) => sum.x + ((k + 0.5) * sum.w) / sum.n;
const sumBottomY = sum.y + sum.h - 3;

const steps = [
  ['start-up: the title screen', async () => {
    const started = Date.now();
    await page.goto(address);
    await waitPixel(630, 505, BUTTON);  // the "Демонстрация" button
    const size = await canvasSize();
    if (!same(size, [WIDTH, HEIGHT])) throw new Error(`the canvas is ${size}, not ${WIDTH}×${HEIGHT}`);
    console.log(`web test: first frame ${Date.now() - started} ms after the page was asked for`);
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
  ['RUS/ENG on the demonstration', async () => {
    const back = await region(1083, 750, 208, 58);
    await click(1470, 862);
    await waitFor('the Back button kept its Russian label', async () =>
      (await region(1083, 750, 208, 58)) !== back);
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
  ['a narrower window keeps the picture', async () => {
    await page.setViewportSize({ width: 1200, height: 700 });
    const size = await canvasSize();
    if (!same(size, [WIDTH, HEIGHT])) throw new Error(`the canvas became ${size}`);
    await page.setViewportSize({ width: WIDTH, height: HEIGHT });
  }],
  ['exit leaves a page that says so', async () => {
    await click(1250, 833);  // Back
    await waitPixel(630, 505, BUTTON);
    await click(791, 783);  // "Exit" (the language is English now)
    await waitFor('no page saying the program has ended', async () =>
      (await page.evaluate(() => document.body.innerText)).includes('The program has ended'));
  }],
];

let address;

(async () => {
  const server = await serve(webDir);
  address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  let failed = false;
  let passed = 0;
  try {
    page = await browser.newPage({ viewport: { width: WIDTH, height: HEIGHT } });
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`stderr: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    for (const [name, run] of steps) {
      step = name;
      await run();
      if (problems.length > 0) throw new Error(problems.join('\n'));
      ++passed;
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
  return page.evaluate(([x, y, w, h, want]) => {
    const data = document.getElementById('canvas').getContext('2d').getImageData(x, y, w, h).data;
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
);
