// The page's layout and accessibility: the designed window when wide, a reflow without sideways
// scrolling on a phone and at 200% zoom, the desktop's accessible names, and no finding of
// axe-core.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import {
  enterField, openPage, pageState, pasteWithKeyboard, setClipboard, settle,
} from './page_session.mjs';

const require = createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// A table whose results have texts of every length.
const kFragment = '#123456-654321-111111-222222';

// Nothing scrolls sideways and no text is cut: every text element shows all of its text.
async function fitsWithoutCutting(page) {
  return page.evaluate(() => {
    const problems = [];
    const doc = document.documentElement;
    if (doc.scrollWidth > innerWidth) problems.push(`page ${doc.scrollWidth} > ${innerWidth}`);
    for (const e of document.querySelectorAll('#Controls .control, h1')) {
      const box = e.getBoundingClientRect();
      if (box.right > innerWidth + 0.5 || box.left < -0.5) problems.push(`${e.id} outside`);
      if (e instanceof HTMLInputElement) {
        if (e.scrollWidth > e.clientWidth) problems.push(`${e.id} text cut`);
      } else if (e.scrollWidth > e.clientWidth + 0.5 || e.scrollHeight > e.clientHeight + 0.5) {
        problems.push(`${e.id} text cut`);
      }
    }
    return problems;
  });
}

describe('layout', () => {
  test('wide: results right-aligned at their two designed edges', async () => {
    const session = await openPage({ fragment: kFragment, width: 1024 });
    try {
      const edges = await session.page.evaluate(() => {
        const right = (id) => document.getElementById(id).getBoundingClientRect().right;
        return {
          points: ['I_RiscLabel', 'R_RiscLabel', 'ARRLabel', 'RRLabel', 'RRRLabel', 'NNTLabel'].map(right),
          intervals: ['ARRBILabel', 'RRBILabel', 'RRRBILabel', 'NNTBILabel'].map(right),
          controls: document.getElementById('Controls').getBoundingClientRect().left,
          unit: parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--u')),
        };
      });
      for (const right of edges.points) assert.ok(Math.abs(right - edges.controls - 398 * edges.unit) < 1, `${right}`);
      for (const right of edges.intervals) assert.ok(Math.abs(right - edges.controls - 582 * edges.unit) < 1, `${right}`);
      assert.deepEqual(await fitsWithoutCutting(session.page), []);
    } finally {
      await session.close();
    }
  });

  const narrow = [
    { what: 'a phone (360 x 740)', width: 360, height: 740, deviceScaleFactor: 2 },
    { what: 'the narrowest (320)', width: 320, height: 640, deviceScaleFactor: 1 },
    { what: '200% zoom of a 1280 wide window', width: 640, height: 400, deviceScaleFactor: 2 },
    { what: 'just under the designed width (699)', width: 699, height: 700, deviceScaleFactor: 1 },
    { what: 'the designed width (700)', width: 700, height: 700, deviceScaleFactor: 1 },
  ];
  for (const size of narrow) {
    test(`${size.what}: nothing scrolls sideways, no text is cut`, async () => {
      const session = await openPage({ fragment: kFragment, ...size });
      try {
        assert.deepEqual(await fitsWithoutCutting(session.page), []);
      } finally {
        await session.close();
      }
    });
  }
});

describe('accessibility', () => {
  test('every field and result has the desktop\'s accessible name and description', async () => {
    const session = await openPage({ fragment: kFragment });
    try {
      // As the browser gives them to a screen reader.
      const cases = [
        ['IndexAanEdit', 'textbox', 'Indexgroep', 'Aanwezig'],
        ['RefAfEdit', 'textbox', 'Referentiegroep', 'Afwezig'],
        ['IndexTotaalEdit', 'textbox', 'Indexgroep', 'Totaal'],
        ['I_RiscLabel', 'status', 'Kans op uitkomst (risico) in de indexgroep', 'Uitkomst'],
        ['RRLabel', 'status', 'Relatief risico (RR)', 'Uitkomst'],
        ['NNTBILabel', 'status', 'Number needed to treat (NNT)', '95% betrouwbaarheidsinterval'],
      ];
      for (const [id, role, row, column] of cases) {
        const element = await session.page.$(`#${id}`);
        const node = await session.page.accessibility.snapshot({ root: element, interestingOnly: false });
        assert.deepEqual([node.role, node.name, node.description],
          [role, `${row}, ${column}`, `Rij ${row}, kolom ${column}`], id);
      }
    } finally {
      await session.close();
    }
  });

  const sizes = [{ width: 1024, height: 600 }, { width: 360, height: 740 }];
  for (const [size, colorScheme] of sizes.flatMap((s) => [[s, 'light'], [s, 'dark']])) {
    test(`axe-core finds no violation (${size.width} wide, ${colorScheme}), nor with files processed or the message up`, async () => {
      const session = await openPage({ fragment: kFragment, ...size, colorScheme });
      const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'effectmaten-axe-'));
      try {
        await session.page.evaluate(axeSource);
        const run = () => session.page.evaluate(async () => {
          const result = await axe.run(document, { resultTypes: ['violations'] });
          return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
        });
        assert.deepEqual(await run(), []);
        // The files section with its result, its rejected lines, then its problem message.
        const files = { 'goed.txt': '10 90 20 80\n1 2 3\n', 'leeg.txt': 'geen tabel\n' };
        for (const [name, text] of Object.entries(files)) {
          fs.writeFileSync(path.join(scratch, name), text);
          await (await session.page.$('#BestandKiezen')).uploadFile(path.join(scratch, name));
          await session.page.click('#Verwerken');
          await session.page.waitForFunction(() => {
            const status = document.getElementById('BestandenStatus');
            return !document.getElementById('Opslaan').disabled || status.classList.contains('problem');
          });
          assert.deepEqual(await run(), [], name);
        }
        await setClipboard(session.browser, 'x');
        await enterField(session.page, 'RefAfEdit');
        await pasteWithKeyboard(session.page);
        await settle(session.page);
        assert.equal((await pageState(session.page)).message, 'DutchMessage');
        assert.deepEqual(await run(), []);
      } finally {
        await session.close();
        fs.rmSync(scratch, { recursive: true, force: true });
      }
    });
  }
});

describe('colour scheme', () => {
  // The colours the user sees of the window, a field, a read-only total and the message.
  async function colours(colorScheme) {
    const session = await openPage({ fragment: kFragment, colorScheme });
    try {
      const read = () => session.page.evaluate(() => {
        const style = (e) => getComputedStyle(e);
        const of = (e) => ({ text: style(e).color, background: style(e).backgroundColor });
        const dialog = document.querySelector('dialog.message[open]');
        return {
          page: of(document.documentElement),
          field: of(document.getElementById('IndexAanEdit')),
          total: of(document.getElementById('IndexTotaalEdit')),
          result: style(document.getElementById('RRLabel')).color,
          message: dialog === null ? null : of(dialog),
        };
      });
      const window = await read();
      await setClipboard(session.browser, 'x');
      await enterField(session.page, 'RefAfEdit');
      await pasteWithKeyboard(session.page);
      await settle(session.page);
      return { ...window, message: (await read()).message };
    } finally {
      await session.close();
    }
  }

  // Relative luminance, 0 for black to 1 for white, of a computed "rgb(r, g, b)".
  function luminance(colour) {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((c) => {
      const v = Number(c) / 255;
      return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  }

  test('the page, its fields and the message follow the system\'s light or dark scheme', async () => {
    const light = await colours('light');
    const dark = await colours('dark');
    assert.notEqual(light.message, null, 'the message is up');
    assert.notEqual(dark.message, null, 'the message is up');
    for (const [what, l, d] of [
      ['page', light.page, dark.page], ['field', light.field, dark.field],
      ['total', light.total, dark.total], ['message', light.message, dark.message],
    ]) {
      assert.ok(luminance(l.background) > 0.6, `${what}: light background ${l.background}`);
      assert.ok(luminance(l.text) < 0.1, `${what}: light text ${l.text}`);
      assert.ok(luminance(d.background) < 0.1, `${what}: dark background ${d.background}`);
      assert.ok(luminance(d.text) > 0.6, `${what}: dark text ${d.text}`);
    }
    assert.ok(luminance(light.result) < 0.1 && luminance(dark.result) > 0.6,
      `results: ${light.result} / ${dark.result}`);
  });
});
