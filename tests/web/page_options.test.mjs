// What the page takes from the browser: the decimal symbol of its languages and the counts in
// its link's fragment, which it keeps up to date.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import puppeteer from 'puppeteer-core';
import {
  chromium, enterField, kResults, openPage, pageState, pageUrl, pastLinkPause, recordPage, settle,
  typeCount, waitForLink,
} from './page_session.mjs';

describe('the decimal symbol follows the browser\'s language', () => {
  const cases = [
    { language: 'nl-NL', risk: '25,00 %', nnt: '?' },
    { language: 'nl', risk: '25,00 %', nnt: '?' },
    { language: 'de-DE', risk: '25,00 %', nnt: '?' },
    { language: 'en-US', risk: '25.00 %', nnt: '?' },
    { language: 'en-GB', risk: '25.00 %', nnt: '?' },
  ];
  for (const c of cases) {
    test(c.language, async () => {
      const session = await openPage({ language: c.language, fragment: '#1-3-1-3' });
      try {
        const state = await pageState(session.page);
        assert.equal(state.results[0], c.risk);
        assert.equal(state.results[1], c.risk);
        // Every result is written with the same symbol.
        const other = c.risk.includes(',') ? '.' : ',';
        assert.ok(state.results.every((text) => !text.includes(other)), state.results.join(' | '));
      } finally {
        await session.close();
      }
    });
  }
});

// Without a link the page starts before it has read the symbol (the start state writes no
// decimals); the first table computed, typed or linked, is written with it all the same.
describe('without a link, the first table computed has the language\'s symbol', () => {
  const cases = [
    { language: 'nl-NL', firstKey: '100,00 %', risk: '25,00 %' },
    { language: 'en-US', firstKey: '100.00 %', risk: '25.00 %' },
  ];
  for (const c of cases) {
    test(`${c.language}, typed`, async () => {
      const session = await openPage({ language: c.language });
      try {
        // The first key makes the table 1-0-0-0: a risk of 100 % in the index group.
        await session.page.keyboard.press('1');
        await settle(session.page);
        assert.equal((await pageState(session.page)).results[0], c.firstKey);
        for (const [name, text] of [['IndexAfEdit', '3'], ['RefAanEdit', '1'], ['RefAfEdit', '3']])
          await typeCount(session.page, name, text);
        await settle(session.page);
        assert.equal((await pageState(session.page)).results[1], c.risk);
      } finally {
        await session.close();
      }
    });

    test(`${c.language}, linked after the start`, async () => {
      const session = await openPage({ language: c.language });
      try {
        await session.page.evaluate(() => { location.hash = '#1-3-1-3'; });
        await session.page.waitForFunction(
          () => document.getElementById('IndexAfEdit').value === '3');
        await settle(session.page);
        const state = await pageState(session.page);
        assert.equal(state.results[0], c.risk);
        assert.equal(state.results[1], c.risk);
      } finally {
        await session.close();
      }
    });
  }
});

test('a change of the browser\'s languages rewrites the results at once', async () => {
  const session = await openPage({ language: 'en-US', fragment: '#1-3-1-3' });
  try {
    assert.equal((await pageState(session.page)).results[0], '25.00 %');
    // As the browser announces a change of its language settings.
    await session.page.evaluate(() => {
      Object.defineProperty(navigator, 'languages', { get: () => ['nl-NL', 'nl'], configurable: true });
      dispatchEvent(new Event('languagechange'));
    });
    await settle(session.page);
    const state = await pageState(session.page);
    assert.equal(state.results[0], '25,00 %');
    assert.ok(state.results.every((text) => !text.includes('.')), state.results.join(' | '));
  } finally {
    await session.close();
  }
});

describe('the link\'s fragment', () => {
  test('a link with four counts fills the table as if typed', async () => {
    const typed = await openPage();
    let expected;
    try {
      const historyBefore = await typed.page.evaluate(() => history.length);
      for (const [name, text] of [['IndexAanEdit', '10'], ['IndexAfEdit', '90'], ['RefAanEdit', '20'],
        ['RefAfEdit', '80']]) await typeCount(typed.page, name, text);
      await settle(typed.page);
      expected = await pageState(typed.page);
      // Typing keeps the link up to date, without adding to the history.
      assert.equal(await waitForLink(typed.page, '#10-90-20-80'), '#10-90-20-80');
      assert.equal(await typed.page.evaluate(() => history.length), historyBefore);
    } finally {
      await typed.close();
    }
    const linked = await openPage({ fragment: '#10-90-20-80' });
    try {
      assert.deepEqual(await pageState(linked.page), expected);
      assert.equal(await linked.page.evaluate(() => document.title), 'Berekening effectmaten');
    } finally {
      await linked.close();
    }
  });

  const badLinks = ['#10-90-20', '#10-90-20-80-5', '#a-b-c-d', '#-1-2-3-4', '#1234567-1-1-1',
    '#10-90-20-8x', '#10--20-80', '#$1F-1-1-1', '#10%2090-20-80-1', '#'];
  for (const fragment of badLinks) {
    test(`a link with ${fragment} is ignored: the page starts with every count 0`, async () => {
      const session = await openPage({ fragment });
      try {
        const state = await pageState(session.page);
        assert.deepEqual(state.counts, ['0', '0', '0', '0']);
        assert.deepEqual(state.totals, ['0', '0']);
        assert.deepEqual(state.results, kResults.map(() => '?'));
        assert.equal(state.message, null);
        // The first field has the focus with its "0" selected, as at any start.
        await session.page.keyboard.press('4');
        await settle(session.page);
        assert.equal((await pageState(session.page)).counts[0], '4');
        assert.equal(await waitForLink(session.page, '#4-0-0-0'), '#4-0-0-0');
      } finally {
        await session.close();
      }
    });
  }

  // The link follows a change once typing pauses; a link opened before that wins.
  const racing = [
    { link: '#abc', counts: ['5', '0', '0', '0'] },
    { link: '#1-2-3-4', counts: ['1', '2', '3', '4'] },
  ];
  for (const r of racing) {
    test(`a link ${r.link} opened right after a change stays`, async () => {
      const session = await openPage();
      try {
        await session.page.evaluate((link) => {
          const field = document.getElementById('IndexAanEdit');
          field.value = '5';
          field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: '5' }));
          location.hash = link;
        }, r.link);
        await pastLinkPause(session.page);
        assert.equal(new URL(session.page.url()).hash, r.link);
        assert.deepEqual((await pageState(session.page)).counts, r.counts);
      } finally {
        await session.close();
      }
    });
  }

  // Replacing the address costs a frame several milliseconds: a run of changes moves the link
  // once, and leaving the page's window (for the address bar) moves it at once.
  test('a run of changes moves the link once, at once when the window is left', async () => {
    const session = await openPage({ fragment: '#1-2-3-4' });
    try {
      const outcome = await session.page.evaluate(() => {
        window.replaced = 0;
        const replace = history.replaceState.bind(history);
        history.replaceState = (...args) => { ++window.replaced; return replace(...args); };
        const field = document.getElementById('RefAfEdit');
        for (const text of ['45', '456', '4567']) {
          field.value = text;
          field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: text.at(-1) }));
        }
        const during = location.hash;
        dispatchEvent(new Event('blur'));
        return { during, left: location.hash, replaced: window.replaced };
      });
      assert.deepEqual(outcome, { during: '#1-2-3-4', left: '#1-2-3-4567', replaced: 1 });
      await pastLinkPause(session.page);
      assert.equal(new URL(session.page.url()).hash, '#1-2-3-4567');
      assert.equal(await session.page.evaluate(() => window.replaced), 1);
    } finally {
      await session.close();
    }
  });

  test('a count that does not convert leaves the link at the last table', async () => {
    const session = await openPage({ fragment: '#1-2-3-4' });
    try {
      await enterField(session.page, 'RefAfEdit');
      await session.cdp.send('Input.insertText', { text: '' });
      await session.page.keyboard.press('5');
      assert.equal(await waitForLink(session.page, '#1-2-3-5'), '#1-2-3-5');
    } finally {
      await session.close();
    }
  });
});

// The page holds its controls from the start, hidden until the program has taken them: before
// that nothing shows but the empty page, and nothing can be typed into.
test('while the program has not started, no control shows or takes the focus', async () => {
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
    args: ['--no-sandbox'] });
  try {
    const page = await browser.newPage();
    const { record } = await recordPage(page);
    // The WebAssembly never finishes compiling.
    await page.evaluateOnNewDocument(() => {
      WebAssembly.compile = () => new Promise(() => {});
      WebAssembly.compileStreaming = () => new Promise(() => {});
    });
    await page.goto(pageUrl);
    await settle(page);
    await page.keyboard.press('Tab');
    await page.keyboard.press('7');
    const state = await page.evaluate(() => ({
      // What shows: a field, or an element with text.
      shown: [...document.querySelectorAll('main *')]
        .filter((e) => e.checkVisibility({ visibilityProperty: true }) &&
                       (e instanceof HTMLInputElement || e.textContent !== ''))
        .map((e) => e.id || e.tagName),
      focused: document.activeElement.id || document.activeElement.tagName,
      counts: [...document.querySelectorAll('#Controls input')].map((e) => e.value),
    }));
    assert.deepEqual(state.shown, []);
    assert.equal(state.focused, 'BODY');
    assert.ok(state.counts.every((text) => text !== '7'), state.counts.join(' '));
    assert.deepEqual(record.pageErrors, []);
    assert.deepEqual(record.consoleErrors, []);
  } finally {
    await browser.close();
  }
});
