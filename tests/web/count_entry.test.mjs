// Count entry in the page: tables typed key by key against the Linux batch tool, the key rule,
// and the tab chain.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  batchResults, enterField, kCountFields, openPage, pageState, settle, typeCount,
} from './page_session.mjs';

// Counts chosen to reach every kind of result: zeros (results "?"), the largest six-digit count,
// a group without the outcome, equal risks, intervals that cross zero.
const kTables = [
  [10, 90, 20, 80],
  [0, 0, 0, 0],
  [999999, 999999, 999999, 999999],
  [0, 10, 0, 10],
  [5, 0, 3, 0],
  [999999, 1, 1, 999999],
  [1, 999999, 999999, 1],
  [0, 999999, 1, 0],
  [123456, 654321, 111111, 222222],
  [7, 3, 0, 0],
  [15, 85, 15, 85],
  [1, 0, 0, 1],
  [3, 97, 12, 88],
];

describe('tables typed key by key', () => {
  let session;
  before(async () => { session = await openPage({ language: 'en-US' }); });
  after(async () => { await session.close(); });

  test('every table shows the batch tool\'s ten texts and the two sums', async () => {
    const expected = batchResults(kTables);
    assert.equal(expected.length, kTables.length);
    for (const [i, table] of kTables.entries()) {
      for (const [f, name] of kCountFields.entries()) await typeCount(session.page, name, String(table[f]));
      await settle(session.page);
      const state = await pageState(session.page);
      assert.deepEqual(state.counts, table.map(String), `counts of ${table}`);
      assert.deepEqual(state.totals, [String(table[0] + table[1]), String(table[2] + table[3])],
        `totals of ${table}`);
      assert.deepEqual(state.results, expected[i], `results of ${table}`);
      assert.equal(state.message, null);
    }
  });

  test('an emptied field shows "0" and the table is computed with it', async () => {
    await typeCount(session.page, 'IndexAanEdit', '40');
    await typeCount(session.page, 'IndexAfEdit', '60');
    await typeCount(session.page, 'RefAanEdit', '30');
    await typeCount(session.page, 'RefAfEdit', '70');
    await enterField(session.page, 'IndexAfEdit');
    await session.page.keyboard.press('Backspace');
    await settle(session.page);
    const state = await pageState(session.page);
    assert.deepEqual(state.counts, ['40', '0', '30', '70']);
    assert.deepEqual(state.totals, ['40', '100']);
    assert.deepEqual(state.results, batchResults([[40, 0, 30, 70]])[0]);
  });
});

describe('the key rule', () => {
  let session;
  before(async () => { session = await openPage(); });
  after(async () => { await session.close(); });

  // Each case starts from "12" with the caret at its end, in IndexAanEdit; `input` is how the
  // text arrives: a key press, text committed at once (as an input method or on-screen keyboard
  // does: beforeinput of insertText), or an input method's composition.
  const cases = [
    { what: 'digit', input: 'key', text: '3', expected: '123' },
    { what: 'Backspace', input: 'key', text: 'Backspace', expected: '1' },
    { what: 'Ctrl+H, Backspace\'s code', input: 'ctrl', text: 'KeyH', expected: '1' },
    { what: 'Ctrl+V with the clipboard empty', input: 'ctrl', text: 'KeyV', expected: '12' },
    { what: 'letter', input: 'key', text: 'a', expected: '12' },
    { what: 'capital letter', input: 'key', text: 'Z', expected: '12' },
    { what: 'minus', input: 'key', text: '-', expected: '12' },
    { what: 'plus', input: 'key', text: '+', expected: '12' },
    { what: 'space', input: 'key', text: ' ', expected: '12' },
    { what: 'comma', input: 'key', text: ',', expected: '12' },
    { what: 'full stop', input: 'key', text: '.', expected: '12' },
    { what: 'dollar', input: 'key', text: '$', expected: '12' },
    { what: 'Enter', input: 'key', text: 'Enter', expected: '12' },
    { what: 'committed digit', input: 'commit', text: '5', expected: '125' },
    { what: 'committed letter', input: 'commit', text: 'x', expected: '12' },
    { what: 'committed mix keeps its digits', input: 'commit', text: '4a5', expected: '1245' },
    { what: 'committed sign', input: 'commit', text: '-', expected: '12' },
    { what: 'committed full-width digit', input: 'commit', text: '\uff17', expected: '12' },
    { what: 'committed Arabic-Indic digit', input: 'commit', text: '\u0663', expected: '12' },
    { what: 'committed text past the limit', input: 'commit', text: '34567', expected: '123456' },
    { what: 'composed digits', input: 'compose', text: '78', expected: '1278' },
    { what: 'composed letters', input: 'compose', text: 'ab', expected: '12' },
  ];

  for (const c of cases) {
    test(`${c.what} (${c.input})`, async () => {
      const { page, cdp } = session;
      await typeCount(page, 'IndexAanEdit', '12');
      await settle(page);
      const before = await pageState(page);
      // Every input event that reaches the field, and what it shows then.
      // (An input method's text shows while it is being composed, as in any browser field;
      // what counts is what it commits.)
      await page.evaluate(() => {
        window.seenTexts = [];
        if (window.watchingInput) return;
        window.watchingInput = true;
        document.getElementById('IndexAanEdit').addEventListener('input', (e) => {
          if (!e.isComposing) window.seenTexts.push(e.target.value);
        });
      });
      if (c.input === 'key') {
        await page.keyboard.press(c.text);
      } else if (c.input === 'ctrl') {
        await page.keyboard.down('Control');
        await page.keyboard.press(c.text);
        await page.keyboard.up('Control');
      } else if (c.input === 'commit') {
        await cdp.send('Input.insertText', { text: c.text });
      } else {
        await cdp.send('Input.imeSetComposition', { text: c.text, selectionStart: c.text.length,
          selectionEnd: c.text.length });
        await cdp.send('Input.insertText', { text: c.text });
      }
      await settle(page);
      const state = await pageState(page);
      const seen = await page.evaluate(() => window.seenTexts);
      assert.equal(state.counts[0], c.expected);
      assert.equal(state.message, null, 'no message');
      assert.deepEqual(state.counts.slice(1), before.counts.slice(1));
      if (c.expected === '12') {
        assert.deepEqual(state, before, 'nothing changed');
        // A dropped character never reaches the field, not even for a moment.
        assert.ok(seen.every((text) => text === '12'), `field showed ${JSON.stringify(seen)}`);
      } else {
        assert.equal(state.totals[0], String(Number(c.expected) + Number(state.counts[1])));
      }
    });
  }
});

describe('the tab chain', () => {
  let session;
  before(async () => { session = await openPage({ fragment: '#11-22-33-44' }); });
  after(async () => { await session.close(); });

  // Whether the page kept the last Tab for itself (its own move along the chain) or left it to
  // the browser.
  async function lastTabKeptByPage(page) {
    return page.evaluate(() => window.lastTabKept);
  }

  before(async () => {
    await session.page.evaluate(() => addEventListener('keydown', (e) => {
      if (e.key === 'Tab') window.lastTabKept = e.defaultPrevented;
    }));
  });

  async function focused(page) {
    return page.evaluate(() => {
      const e = document.activeElement;
      const selected = e instanceof HTMLInputElement && e.selectionStart === 0 &&
        e.selectionEnd === e.value.length;
      return { id: e.id, selected };
    });
  }

  test('the page opens in the first count field', async () => {
    assert.equal((await focused(session.page)).id, 'IndexAanEdit');
  });

  test('Tab visits the four count fields in order, each with its text selected', async () => {
    const { page } = session;
    await enterField(page, 'IndexAanEdit');
    for (const name of kCountFields.slice(1)) {
      await page.keyboard.press('Tab');
      assert.deepEqual(await focused(page), { id: name, selected: true });
    }
    assert.equal(await lastTabKeptByPage(page), true);
    // From the last field Tab is the browser's: the focus leaves the fields, no trap.
    await page.keyboard.press('Tab');
    assert.equal(await lastTabKeptByPage(page), false);
    const away = await focused(page);
    assert.ok(!kCountFields.includes(away.id) && !['IndexTotaalEdit', 'RefTotaalEdit'].includes(away.id),
      `focus went to ${away.id}`);
  });

  test('Shift+Tab goes back through them and leaves before the first', async () => {
    const { page } = session;
    await enterField(page, 'RefAfEdit');
    await page.keyboard.down('Shift');
    try {
      for (const name of kCountFields.slice(0, -1).reverse()) {
        await page.keyboard.press('Tab');
        assert.deepEqual(await focused(page), { id: name, selected: true });
      }
      // Before the first field Shift+Tab is the browser's.
      await page.keyboard.press('Tab');
      assert.equal(await lastTabKeptByPage(page), false);
    } finally {
      await page.keyboard.up('Shift');
    }
  });

  test('a digit typed after Tab replaces the text', async () => {
    const { page } = session;
    await enterField(page, 'IndexAanEdit');
    await page.keyboard.press('Tab');
    await page.keyboard.press('7');
    await settle(page);
    assert.equal((await pageState(page)).counts[1], '7');
  });
});
