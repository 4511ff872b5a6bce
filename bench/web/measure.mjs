// Measures effectmaten.html against a floor page in Debian's Chromium: the file's size, the
// start (navigation to the first results drawn) and typing (key press to the next frame with the
// new texts). The floor page has the same controls, laid out by the same style, and a script that
// only writes fixed texts into the results on each key: what any page of this shape costs.
// Usage: node measure.mjs EFFECTMATEN_HTML WORK_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [html, work] = process.argv.slice(2);
const kStarts = 21;
const kKeys = 60;

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--lang=en-US', '--accept-lang=en-US'],
  defaultViewport: { width: 1024, height: 600 },
});

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The floor page: the page's controls as the program built them and its style, with a script
// that writes fixed texts.
async function writeFloorPage() {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(path.resolve(html)).href);
  await page.waitForFunction(() => performance.getEntriesByName('effectmaten-drawn').length > 0);
  const { style, body } = await page.evaluate(() => {
    for (const e of document.querySelectorAll('#Controls output')) e.textContent = '';
    return {
      style: document.querySelector('style').textContent,
      body: document.querySelector('main').outerHTML,
    };
  });
  await page.close();
  const script = `
const results = [...document.querySelectorAll('#Controls output')];
function show() { for (const r of results) r.textContent = '12.34 - 56.78 %'; }
for (const f of document.querySelectorAll('#Controls input')) f.addEventListener('input', show);
show();
document.getElementById('IndexAanEdit').focus();
requestAnimationFrame(() => setTimeout(() => performance.mark('effectmaten-drawn')));`;
  const floor = path.join(work, 'floor.html');
  fs.writeFileSync(floor, `<!DOCTYPE html><html lang="nl"><head><meta charset="utf-8">
<title>floor</title><style>${style}</style></head><body>${body}<script>${script}</script></body></html>`);
  return floor;
}

async function startTimes(file) {
  const times = [];
  for (let i = 0; i < kStarts; ++i) {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(path.resolve(file)).href);
    await page.waitForFunction(() => performance.getEntriesByName('effectmaten-drawn').length > 0);
    times.push(await page.evaluate(() => performance.getEntriesByName('effectmaten-drawn')[0].startTime));
    await page.close();
  }
  return times;
}

// From the key's event time to the frame after the texts changed. The page starts from a full
// table (its link), so that each key below changes the results; the floor page ignores the link.
async function typingTimes(file) {
  const page = await browser.newPage();
  await page.goto(`${pathToFileURL(path.resolve(file)).href}#10-90-20-80`);
  await page.waitForFunction(() => performance.getEntriesByName('effectmaten-drawn').length > 0);
  await page.evaluate(() => {
    window.keyTimes = [];
    const field = document.getElementById('IndexAanEdit');
    let pressed = 0;
    field.addEventListener('keydown', (e) => { pressed = e.timeStamp; }, true);
    const target = document.getElementById('RRLabel');
    new MutationObserver(() => {
      const start = pressed;
      requestAnimationFrame(() => setTimeout(() => window.keyTimes.push(performance.now() - start)));
    }).observe(target, { childList: true, characterData: true, subtree: true });
    field.focus();
    field.setSelectionRange(field.value.length, field.value.length);
  });
  // A digit after the count and Backspace in turn (10, 101, 10, 102, ...): every key changes
  // the texts, in the page that writes only changed texts too.
  for (let i = 0; i < kKeys; ++i) {
    await page.keyboard.press(i % 2 === 0 ? String(1 + (i % 9)) : 'Backspace');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 20))));
  }
  const times = await page.evaluate(() => window.keyTimes);
  await page.close();
  return times;
}

fs.mkdirSync(work, { recursive: true });
const floor = await writeFloorPage();
const bytes = fs.readFileSync(html);
const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
const pageStart = median(await startTimes(html));
const floorStart = median(await startTimes(floor));
const pageTypingTimes = await typingTimes(html);
const floorTypingTimes = await typingTimes(floor);
const pageTyping = median(pageTypingTimes);
const floorTyping = median(floorTypingTimes);
await browser.close();

const kb = (n) => (n / 1024).toFixed(1);
console.log(`| effectmaten.html | ${kb(bytes.length)} KB, ${kb(gzipped)} KB gzipped (-9) |`);
console.log(`| start, page (median of ${kStarts}) | ${pageStart.toFixed(1)} ms |`);
console.log(`| start, floor page | ${floorStart.toFixed(1)} ms |`);
console.log(`| start, ratio | ${(pageStart / floorStart).toFixed(2)} |`);
console.log(`| key to next frame, page (median of ${pageTypingTimes.length}) | ${pageTyping.toFixed(2)} ms |`);
console.log(`| key to next frame, floor page (median of ${floorTypingTimes.length}) | ${floorTyping.toFixed(2)} ms |`);
console.log(`| key to next frame, ratio | ${(pageTyping / floorTyping).toFixed(2)} |`);
