// One browser with effectmaten.html opened from disk, the network shut off, and everything the
// page says or asks for recorded, so that each check can end by asserting that nothing else
// happened: no request beyond the file itself, no console error, no uncaught error.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const htmlPath = process.env.EFFECTMATEN_HTML;
export const batchTool = process.env.EFFECTMATEN_BATCH;
export const chromium = process.env.EFFECTMATEN_CHROMIUM || '/usr/bin/chromium';
if (!htmlPath || !fs.existsSync(htmlPath)) throw new Error('EFFECTMATEN_HTML names no file');

export const pageUrl = pathToFileURL(path.resolve(htmlPath)).href;

export const kCountFields = ['IndexAanEdit', 'IndexAfEdit', 'RefAanEdit', 'RefAfEdit'];
export const kTotalFields = ['IndexTotaalEdit', 'RefTotaalEdit'];
export const kResults = ['I_RiscLabel', 'R_RiscLabel', 'ARRLabel', 'RRLabel', 'RRRLabel',
  'NNTLabel', 'ARRBILabel', 'RRBILabel', 'RRRBILabel', 'NNTBILabel'];

// Records, from now on, every request the page makes, every console error or warning and every
// uncaught error; `cdp` is the page's DevTools session.
export async function recordPage(page) {
  const record = { requests: [], consoleErrors: [], pageErrors: [] };
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  cdp.on('Network.requestWillBeSent', (event) => record.requests.push(event.request.url));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn')
      record.consoleErrors.push(`${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => record.pageErrors.push(String(error)));
  return { cdp, record };
}

// Opens the page; `language` is the browser's language list, `fragment` the link's fragment,
// `beforeLoad` what to do to the browser's page before the file loads.
export async function openPage({ language = 'en-US', fragment = '', width = 1024, height = 600,
  deviceScaleFactor = 1, colorScheme = 'light', beforeLoad } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'effectmaten-web-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', `--lang=${language}`, `--accept-lang=${language}`,
      // Nothing may leave the machine even if the page's own policy let it.
      '--proxy-server=127.0.0.1:9', '--proxy-bypass-list=<-loopback>',
      '--host-resolver-rules=MAP * ~NOTFOUND'],
    defaultViewport: { width, height, deviceScaleFactor },
  });
  const page = await browser.newPage();
  const { cdp, record } = await recordPage(page);
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: colorScheme }]);
  if (beforeLoad) await beforeLoad(page);
  const url = pageUrl + fragment;
  await page.goto(url);
  await waitForStart(page);

  const session = {
    browser, page, cdp, record, url,
    // Every check ends here: the page asked for nothing but itself and reported no fault.
    async close() {
      try {
        const resources = await page.evaluate(() =>
          performance.getEntriesByType('resource').map((entry) => entry.name));
        assert.deepEqual(resources, [], 'resources fetched by the page');
        // (The files worker's script is a blob the page made itself.)
        const others = record.requests.filter((r) =>
          r.split('#')[0] !== pageUrl && !r.startsWith('blob:null/'));
        assert.deepEqual(others, [], 'requests beyond the file itself');
        assert.deepEqual(record.consoleErrors, [], 'console errors and warnings');
        assert.deepEqual(record.pageErrors, [], 'uncaught errors');
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    },
  };
  return session;
}

// Waits until the page has started: the creation handler has filled every result.
export async function waitForStart(page) {
  await page.waitForFunction((names) => names.every((n) => {
    const e = document.getElementById(n);
    return e !== null && e.textContent !== '';
  }), {}, kResults);
}

// The batch tool's ten texts for each table, with "." as the decimal symbol (the C locale).
export function batchResults(tables) {
  const input = tables.map((t) => t.join(' ')).join('\n') + '\n';
  const output = execFileSync(batchTool, [], { input, env: { ...process.env, LC_ALL: 'C' } });
  return output.toString('utf8').trimEnd().split('\n').map((line) => line.split('\t').slice(4));
}

// The texts the page shows: four counts, two totals, ten results, and whether a message is up.
export async function pageState(page) {
  return page.evaluate((counts, totals, results) => ({
    counts: counts.map((n) => document.getElementById(n).value),
    totals: totals.map((n) => document.getElementById(n).value),
    results: results.map((n) => document.getElementById(n).textContent),
    message: document.querySelector('dialog[open]')?.id ?? null,
  }), kCountFields, kTotalFields, kResults);
}

// Puts the focus into a field the way Tab does: the field's whole text selected.
export async function enterField(page, name) {
  await page.evaluate((n) => {
    const field = document.getElementById(n);
    field.focus();
    field.select();
  }, name);
}

// Types into a field key by key, replacing its text.
export async function typeCount(page, name, text) {
  await enterField(page, name);
  if (text === '') await page.keyboard.press('Backspace');
  for (const key of text) await page.keyboard.press(key);
}

// Puts text on the browser's clipboard by copying it from a page of its own.
export async function setClipboard(browser, text) {
  const helper = await browser.newPage();
  await helper.setContent('<textarea id="clip"></textarea>');
  await helper.evaluate((t) => {
    const area = document.getElementById('clip');
    area.value = t;
    area.focus();
    area.select();
  }, text);
  await helper.keyboard.down('Control');
  await helper.keyboard.press('KeyC', { commands: ['copy'] });
  await helper.keyboard.up('Control');
  await helper.close();
}

// Pastes the clipboard into the focused field with Ctrl+V.
export async function pasteWithKeyboard(page) {
  await page.bringToFront();
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV', { commands: ['paste'] });
  await page.keyboard.up('Control');
}

// The link follows the table once typing pauses. Waits until the address's fragment is
// `fragment` (5 s at most) and returns the fragment it has then.
export async function waitForLink(page, fragment) {
  await page.waitForFunction((f) => location.hash === f, { timeout: 5000, polling: 20 }, fragment)
    .catch(() => {});
  return new URL(page.url()).hash;
}

// Waits past the pause after which the link follows a change (250 ms), and for a frame.
export async function pastLinkPause(page) {
  await new Promise((resolve) => setTimeout(resolve, 750));
  await settle(page);
}

// Waits until every script task the last input started has run and a frame has been drawn.
export async function settle(page) {
  await page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => setTimeout(resolve, 0))));
}
