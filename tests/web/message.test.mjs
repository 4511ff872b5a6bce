// The Dutch message in the page: brought by a paste that does not convert, modal over an inert
// page, closed by Enter, Esc or OK; and the default error display for a failure in a handler.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  enterField, kResults, openPage, pageState, pasteWithKeyboard, setClipboard, settle, typeCount,
} from './page_session.mjs';

async function messageShown(page) {
  return page.evaluate(() => {
    const dialog = document.querySelector('dialog[open]');
    if (dialog === null) return null;
    return {
      id: dialog.id,
      title: dialog.querySelector('h2').textContent,
      text: dialog.querySelector('p').textContent,
      buttons: [...dialog.querySelectorAll('button')].map((b) => b.textContent),
      focused: document.activeElement.textContent,
      modal: dialog.matches(':modal'),
    };
  });
}

describe('a paste that does not convert', () => {
  let session;
  before(async () => { session = await openPage({ fragment: '#1-1-3-1' }); });
  after(async () => { await session.close(); });

  const closers = [
    { how: 'Enter', close: (page) => page.keyboard.press('Enter') },
    { how: 'Esc', close: (page) => page.keyboard.press('Escape') },
    { how: 'a click on OK', close: (page) => page.click('dialog[open] button') },
  ];

  for (const closer of closers) {
    test(`brings the message; ${closer.how} closes it`, async () => {
      const { page, browser } = session;
      await typeCount(page, 'RefAfEdit', '1');
      await settle(page);
      const computed = await pageState(page);
      assert.ok(computed.results.some((text) => text !== '?'));

      await setClipboard(browser, '-5');
      await enterField(page, 'RefAfEdit');
      await pasteWithKeyboard(page);
      await settle(page);
      assert.deepEqual(await messageShown(page), {
        id: 'DutchMessage', title: 'Fout', text: 'Foutieve invoer!', buttons: ['OK'],
        focused: 'OK', modal: true,
      });
      const during = await pageState(page);
      assert.deepEqual(during.counts, ['1', '1', '3', '-5']);
      assert.deepEqual(during.results, kResults.map(() => '?'), 'results while the message is up');
      assert.deepEqual(during.totals, computed.totals, 'totals keep the last table');

      // The page behind is inert: nothing typed, pasted or clicked reaches a count field.
      await page.evaluate(() => {
        window.inputsWhileUp = 0;
        for (const f of document.querySelectorAll('input'))
          f.addEventListener('input', () => { window.inputsWhileUp += 1; });
      });
      await page.click('#IndexAanEdit').catch(() => {});
      await page.keyboard.press('7');
      await page.mouse.click(5, 5);
      await page.keyboard.press('8');
      await pasteWithKeyboard(page);
      await settle(page);
      assert.deepEqual((await pageState(page)).counts, during.counts);
      assert.equal(await page.evaluate(() => window.inputsWhileUp), 0);
      assert.equal((await messageShown(page))?.id, 'DutchMessage');

      await closer.close(page);
      await settle(page);
      const closed = await pageState(page);
      assert.equal(closed.message, null);
      // The field keeps what was pasted, so the table still does not convert.
      assert.deepEqual(closed.counts, during.counts);
      assert.deepEqual(closed.results, kResults.map(() => '?'));
      assert.equal(await page.evaluate(() => document.activeElement.id), 'RefAfEdit');

      // A count typed over it brings the results back.
      await typeCount(page, 'RefAfEdit', '1');
      await settle(page);
      assert.deepEqual(await pageState(page), computed);
    });
  }

  test('a paste cut at six characters that converts needs no message', async () => {
    const { page, browser } = session;
    await setClipboard(browser, '12345678');
    await enterField(page, 'IndexAanEdit');
    await pasteWithKeyboard(page);
    await settle(page);
    const state = await pageState(page);
    assert.equal(state.message, null);
    assert.equal(state.counts[0], '123456');
    assert.equal(state.totals[0], String(123456 + 1));
  });

  test('emptying a field beside one that does not convert shows the message twice', async () => {
    const { page, browser } = session;
    await typeCount(page, 'IndexAanEdit', '1');
    await setClipboard(browser, 'x');
    await enterField(page, 'RefAanEdit');
    await pasteWithKeyboard(page);
    await settle(page);
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal((await pageState(page)).message, null);
    // The nested run for the reset and the outer run each report the field that does not convert.
    await enterField(page, 'IndexAfEdit');
    await page.keyboard.press('Backspace');
    await settle(page);
    assert.equal((await messageShown(page))?.id, 'DutchMessage');
    assert.equal((await pageState(page)).counts[1], '0');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal((await messageShown(page))?.id, 'DutchMessage', 'the second message');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await messageShown(page), null);
    await typeCount(page, 'RefAanEdit', '3');
    await settle(page);
    assert.equal((await pageState(page)).message, null);
  });
});

describe('a failure inside a handler', () => {
  let session;
  before(async () => { session = await openPage({ fragment: '#10-90-20-80' }); });
  after(async () => {
    // The failure is the test's own doing; what the page reported of it is checked below.
    session.record.consoleErrors = [];
    await session.close();
  });

  test('shows the default error display, and the page runs on', async () => {
    const { page } = session;
    // The page loses a result element, so writing the results fails inside the handler.
    const expectedMessage = await page.evaluate(() => {
      document.getElementById('NNTBILabel').remove();
      try {
        null.textContent = '';
      } catch (error) {
        return error.message;
      }
      return '';
    });
    await enterField(page, 'IndexAanEdit');
    await page.keyboard.press('5');
    await settle(page);
    // The error display's text rule: a message ending in ")" keeps no full stop.
    assert.deepEqual(await messageShown(page), {
      id: 'DefaultErrorDisplay', title: 'Berekening effectmaten', text: expectedMessage,
      buttons: ['OK'], focused: 'OK', modal: true,
    });
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await messageShown(page), null);
    assert.deepEqual(session.record.pageErrors, []);
  });
});
