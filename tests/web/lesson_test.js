// A prepared lesson in the browser build: the address opens it, "Ссылка / Link" copies the
// address of what is shown and that address opens the same canvas pixels, a refused address
// says why in both languages, the lecture plan's links open as the README says, and the page
// works inside a course page's <iframe>.
//
//   node tests/web/lesson_test.js WEB_DIR OUTPUT_DIR
//
// Every wait has a bound on its tries; a failed step is named and leaves its screenshot.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const [webDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(outDir, { recursive: true });

const VIEW = { width: 1664, height: 900 };
const TRIES = 300;  // waits poll every 100 ms
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

// The course page a lecturer writes around the program: text, a control before and after it.
const COURSE = (src) => `<!doctype html><html lang="en"><head><meta charset="utf-8">
<title>Statistical physics, lecture 3</title>
<style>body { font: 18px serif; margin: 2em auto; max-width: 1000px; }
iframe { border: 1px solid #888; }</style></head><body>
<h1>Lecture 3: the sum of independent variables</h1>
<p>Open the example below, then press Next step: the distribution of the sum approaches a bell.</p>
<button id="before">Before the example</button>
<p><iframe id="lesson" src="${src}" width="960" height="560" allow="fullscreen; clipboard-write"
  title="Sum of random variables"></iframe></p>
<button id="after">After the example</button>
</body></html>`;

function serve(dir) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://x');
    const name = decodeURIComponent(url.pathname);
    if (name === '/course.html') {
      response.writeHead(200, { 'Content-Type': types['.html'] });
      response.end(COURSE(`/app/${url.search}`));
      return;
    }
    // The program in a folder of its own, as on a course site.
    const inApp = name.startsWith('/app/') ? name.slice(4) : name;
    const file = path.join(dir, inApp === '/' ? 'index.html' : inApp);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let browser;
let address;
let step = 'start-up';

async function waitFor(page, what, condition) {
  let last;
  for (let i = 0; i < TRIES; ++i) {
    last = await condition();
    if (last === true) return;
    await page.waitForTimeout(100);
  }
  throw new Error(`${what}${last && last !== false ? `: ${last}` : ''}`);
}
// What the program last told the page (in a frame, for the embedded one).
const described = (where) => where.evaluate(() => (typeof shown === 'undefined' ? null : shown));
async function waitDescribed(page, where, what, holds) {
  await waitFor(page, what, async () => {
    const d = await described(where);
    return (d !== null && holds(d)) || `the page was last told ${d ? d.label : 'nothing'}`;
  });
}
async function refreshes(where) {
  await where.evaluate(() => new Promise((resolve) => {
    let left = 6;
    const next = () => (--left === 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }));
}
// Every pixel of the canvas: a digest of each row's colours, and the pixels themselves (as text,
// which crosses to the test quickly) for counting those that differ.
const canvasPixels = (where) => where.evaluate(async () => {
  const canvas = document.getElementById('canvas');
  const data = await Module.readPicture(0, 0, canvas.width, canvas.height);
  const rows = [];
  let text = '';
  for (let y = 0; y < canvas.height; ++y) {
    let hash = 2166136261;
    for (let i = y * canvas.width * 4; i < (y + 1) * canvas.width * 4; i += 4) {
      for (let c = 0; c < 3; ++c) hash = Math.imul(hash ^ data[i + c], 16777619) >>> 0;
    }
    rows.push(hash);
  }
  for (let i = 0; i < data.length; i += 4) text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
  return { width: canvas.width, height: canvas.height, rows, text };
});
const digest = (p) => p.rows.reduce((h, r) => Math.imul(h ^ r, 16777619) >>> 0, 2166136261).toString(16);
function differing(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Infinity;
  let count = 0;
  for (let i = 0; i < a.text.length; i += 3) {
    if (a.text[i] !== b.text[i] || a.text[i + 1] !== b.text[i + 1] || a.text[i + 2] !== b.text[i + 2]) ++count;
  }
  return count;
}
// A lesson at rest: its step's pass ended, the page told so.
const atRest = (d) => d.screen === 'demo' && / (закончен|ended)/i.test(d.label);

async function onCanvas(page, x, y) {
  return page.evaluate(([dx, dy]) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / 1920;
    return [box.left + (dx * scale * box.width) / canvas.width, box.top + (dy * scale * box.height) / canvas.height];
  }, [x, y]);
}
async function clickDesign(page, x, y) {
  const [px, py] = await onCanvas(page, x, y);
  await page.mouse.click(px, py);
  await refreshes(page);
}

// Presses "Ссылка / Link", reads the clipboard, opens what it holds in a new page: the same
// picture, pixel for pixel.
async function linkOpensTheSame(context, page, what, wantQuery) {
  await waitDescribed(page, page, `${what}: not at rest`, atRest);
  await refreshes(page);
  const before = await canvasPixels(page);
  await page.locator('#touch-row button[data-key="l"]').click();
  await waitFor(page, `${what}: the live region did not say the link was copied`, async () =>
    (await page.locator('#live').innerText()).includes('Ссылка скопирована') || await page.locator('#live').innerText());
  const link = await page.evaluate(() => navigator.clipboard.readText());
  const query = new URL(link).search.slice(1);
  if (wantQuery && query !== wantQuery) throw new Error(`${what}: the link's query is '${query}', not '${wantQuery}'`);
  const other = await context.newPage();
  await other.goto(link);
  await waitDescribed(page, other, `${what}: the link did not open at rest`, atRest);
  await refreshes(other);
  const after = await canvasPixels(other);
  const count = differing(before, after);
  console.log(`lesson test: ${what}: copied ${link}; reopened ${after.width}×${after.height}, ` +
              `${count} pixels differ (digests ${digest(before)} ${digest(after)})`);
  if (count !== 0) {
    await other.screenshot({ path: path.join(outDir, `link-${what}-reopened.png`) });
    throw new Error(`${what}: the reopened link shows another picture (${count} pixels differ)`);
  }
  await other.close();
  return link;
}

const steps = [
  ['three dice with the curve, from the address', async (page) => {
    await page.goto(`${address}?left=1,1,1,1,1,1&right=1,1,1,1,1,1&step=2&bell`);
    await waitDescribed(page, page, 'no step 2', (d) => atRest(d) && / 2\./.test(d.label));
    const d = await described(page);
    const sum = d.tables[2].rows;
    if (sum.length !== 16) throw new Error(`the sum has ${sum.length} values, not the 16 of three dice`);
    if (!d.curve) throw new Error('the curve is off');
    console.log(`lesson test: ?left=1,1,1,1,1,1&right=1,1,1,1,1,1&step=2&bell: ${d.label}`);
    await page.screenshot({ path: path.join(outDir, 'three-dice.png') });
  }],
  ['"Link" for every template and a hand-entered distribution opens the same picture', async (page, context) => {
    const cases = [['uniform', 'left=uniform:6&right=uniform:6&step=2&bell', null],
                   ['bernoulli', 'left=bernoulli&right=bernoulli&step=20&bell', null],
                   ['striped', 'left=striped&right=striped&step=3&values', null],
                   ['toothed', 'left=toothed&right=uniform:3&step=1&hall', null]];
    for (const [what, query] of cases) {
      await page.goto(`${address}?${query}`);
      await linkOpensTheSame(context, page, what, query);
    }
    // By hand: three columns clicked on the first histogram, a template on the second.
    await page.goto(`${address}?right=striped&bell`);
    await waitDescribed(page, page, 'no demonstration', (d) => d.screen === 'demo');
    await page.focus('#twin-0');
    await page.fill('#twin-0', '3');
    await page.press('#twin-0', 'Enter');
    await waitDescribed(page, page, 'no histogram of three values', (d) => d.tables[0].rows.length === 3);
    const column = (k) => 150 + ((k + 0.5) * 650) / 3;
    await clickDesign(page, column(0), 150 + 300 * (1 - 0.3));
    await clickDesign(page, column(2), 150 + 300 * (1 - 0.45));
    await clickDesign(page, column(1), 160);  // what remains
    await waitDescribed(page, page, 'the pass did not begin', (d) => !d.controls.some((c) => c.id === 4));
    await page.keyboard.press('End');
    await linkOpensTheSame(context, page, 'by hand', null);
  }],
  ['where the clipboard is refused, the link is selected in a field', async () => {
    const context = await browser.newContext({ viewport: VIEW });
    await context.addInitScript(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
    });
    const page = await context.newPage();
    await page.goto(`${address}?left=toothed&right=toothed&step=2`);
    await waitDescribed(page, page, 'not at rest', atRest);
    await page.locator('#touch-row button[data-key="l"]').click();
    await waitFor(page, 'no field with the link', () => page.locator('#link-field').isVisible());
    const [value, selected, focused] = await page.evaluate(() => {
      const field = document.getElementById('link-field');
      return [field.value, field.value.slice(field.selectionStart, field.selectionEnd), document.activeElement === field];
    });
    if (!value.endsWith('?left=toothed&right=toothed&step=2') || selected !== value || !focused) {
      throw new Error(`the field holds '${value}', '${selected}' selected, focused ${focused}`);
    }
    await waitFor(page, 'the live region did not say so', async () =>
      (await page.locator('#live').innerText()).includes('Ссылка выделена'));
    await page.keyboard.press('Escape');
    await waitFor(page, 'Escape did not give the keys back', async () =>
      page.evaluate(() => document.activeElement.id === 'canvas' && document.getElementById('link-field').hidden));
    console.log(`lesson test: clipboard refused: '${value}' selected in the field`);
    await context.close();
  }],
  ['a refused address says why on the page, in Russian and English', async () => {
    const cases = ['left=x&right=1', 'left=1,x&right=1', 'left=-1,2&right=1', 'left=0,0&right=1',
                   `left=${Array(400).fill(1).join(',')}&right=1`, 'left=gauss&right=1',
                   'left=uniform:0&right=1', 'left=1,1&right=1,1&step=101', 'left=1&right=1&step=0',
                   'step=2', 'left=1/0&right=1', 'left=1,,2&right=1'];
    console.log('lesson test: refused addresses, as the page says them:');
    for (const query of cases) {
      const context = await browser.newContext({ viewport: VIEW });
      const page = await context.newPage();
      await page.goto(`${address}?${query}`);
      await waitFor(page, `'${query}': the program did not end`, () => page.locator('#ended').isVisible());
      const [ru, en] = await page.evaluate(() => ['ru', 'en'].map((lang) => {
        const line = document.querySelector(`#ended-error [lang="${lang}"]`);
        return line ? line.textContent : '';
      }));
      if (!ru.startsWith('sumdemo: --') || !en.startsWith('sumdemo: --')) {
        throw new Error(`'${query}': the page says '${ru}' / '${en}'`);
      }
      console.log(`  ?${query.length > 40 ? `${query.slice(0, 37)}…` : query}\n    ${ru}\n    ${en}`);
      await context.close();
    }
  }],
  ['the lecture plan\'s five links open as described', async (page) => {
    // As in the README's table.
    const plan = [
      ['left=uniform:6&right=uniform:6&first-value=1', (d) => d.screen === 'demo' && !atRest(d), 'two dice, the pass running'],
      ['left=uniform:6&right=uniform:6&step=2&bell&first-value=1', (d) => atRest(d) && d.tables[2].rows.length === 16 && d.tables[2].rows[0][0] === 3 && d.curve, 'three dice 3..18 under the bell'],
      ['left=uniform:6&right=uniform:6&step=9&bell&first-value=1', (d) => atRest(d) && d.tables[2].rows.length === 51, 'ten dice, 10..60'],
      ['left=bernoulli&right=bernoulli&step=20&bell', (d) => atRest(d) && d.tables[2].rows.length === 22 && d.curve, 'Bernoulli at step 20: 21 throws'],
      ['left=striped&right=striped&step=3&bell', (d) => atRest(d) && d.tables[2].rows.length === 37, 'the striped lattice, four of them'],
    ];
    for (const [query, holds, what] of plan) {
      await page.goto(`${address}?${query}`);
      await waitDescribed(page, page, `?${query} does not show ${what}`, holds);
      console.log(`lesson test: ?${query}: ${what}: ${(await described(page)).label}`);
    }
  }],
  ['embedded in a course page: fitted, keys after a click, Tab in and out, worker, full screen', async (page) => {
    await page.setViewportSize({ width: 1100, height: 900 });
    await page.goto(`${address}course.html?left=bernoulli&right=bernoulli&step=20&bell`);
    const frame = await (await page.waitForSelector('#lesson')).contentFrame();
    await waitDescribed(page, frame, 'the embedded lesson did not open', atRest);
    // Fitted to the frame's 960 × 560, with its strip for the "?".
    const box = await frame.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { w: b.width, h: b.height, left: b.left, top: b.top, vw: innerWidth, vh: innerHeight };
    });
    if (Math.abs(box.w - Math.min(box.vw - 64, (box.vh * 16) / 9)) > 1 && Math.abs(box.w - ((box.vh - 64) * 16) / 9) > 1) {
      throw new Error(`the picture is ${box.w} × ${box.h} in a frame of ${box.vw} × ${box.vh}`);
    }
    // The course page keeps its keys until a click inside.
    if (await page.evaluate(() => document.activeElement.id === 'lesson')) throw new Error('the frame took the keys as it loaded');
    const frameBox = await (await page.$('#lesson')).boundingBox();
    await page.mouse.click(frameBox.x + box.left + box.w * 0.5, frameBox.y + box.top + box.h * 0.05);
    await page.keyboard.press('g');
    await waitDescribed(page, frame, 'G after a click inside did not take the curve away', (d) => !d.curve);
    await page.keyboard.press('g');
    await waitDescribed(page, frame, 'G did not bring the curve back', (d) => d.curve);
    // Tab out: through the program's controls, the "?" and the touch row, to the page's next button.
    let tabs = 0;
    for (; tabs < 60 && !(await page.evaluate(() => document.activeElement.id === 'after')); ++tabs) {
      await page.keyboard.press('Tab');
      await refreshes(frame);
    }
    if (tabs === 60) throw new Error('Tab never left the frame for the course page');
    // Tab in from the button before it: the picture has the keys, on its first control.
    await page.focus('#before');
    await page.keyboard.press('Tab');
    await waitFor(page, 'Tab from the course page did not reach the picture', () =>
      frame.evaluate(() => document.activeElement.id === 'canvas'));
    await waitDescribed(page, frame, 'Tab in did not put the ring on the first control', (d) => d.focused !== null);
    await page.screenshot({ path: path.join(outDir, 'course-page.png') });
    console.log(`lesson test: embedded: picture ${box.w}×${box.h} in a frame of ${box.vw}×${box.vh}; ` +
                `Tab left the frame after ${tabs} presses and came back to control ${(await described(frame)).focused}`);
    // The service worker's scope is the program's own folder, not the course page's.
    await waitFor(page, 'no service worker in the frame', () => frame.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then(() => true), new Promise((r) => setTimeout(() => r(false), 100))])));
    const scope = await frame.evaluate(async () => (await navigator.serviceWorker.ready).scope);
    if (scope !== `${address}app/`) throw new Error(`the worker's scope is ${scope}`);
    // Full screen is the frame's to ask for: F11 on the picture, held as a person holds it (the
    // program asks at its next frame, and the browser grants it at the key's release).
    if (!(await frame.evaluate(() => document.fullscreenEnabled))) throw new Error('the frame may not take the full screen');
    const f11 = async () => {
      await page.keyboard.down('F11');
      await page.waitForTimeout(150);
      await page.keyboard.up('F11');
    };
    await f11();
    await waitFor(page, 'F11 in the frame gave no full screen', () => frame.evaluate(() => document.fullscreenElement !== null));
    await page.screenshot({ path: path.join(outDir, 'course-page-full-screen.png') });
    await f11();
    await waitFor(page, 'F11 again did not leave the full screen', () => frame.evaluate(() => document.fullscreenElement === null));
    console.log(`lesson test: embedded: worker scope ${scope}; F11 full screen on and off`);
  }],
];

(async () => {
  const server = await serve(webDir);
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  let failed = false;
  const context = await browser.newContext({ viewport: VIEW });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`lesson test: page error: ${error.message}`));
  for (const [name, run] of steps) {
    step = name;
    try {
      await Promise.race([run(page, context), new Promise((_, reject) =>
        setTimeout(() => reject(new Error('no end within 5 minutes')), 300000))]);
      console.log(`lesson test: ok: ${name}`);
    } catch (error) {
      failed = true;
      console.log(`lesson test: FAILED: ${step}: ${error.message}`);
      await page.screenshot({ path: path.join(outDir, 'failed.png') }).catch(() => {});
    }
  }
  await browser.close();
  server.close();
  process.exit(failed ? 1 : 0);
})();
