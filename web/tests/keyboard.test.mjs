// The page with the keyboard alone: Tab goes through every control in the
// order they are shown; the pane moves its current line with the keys;
// Ctrl+S, F1, F10 and Alt with the underlined letters reach every command;
// every dialog gives the focus back; a message leaves the focus where it was.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import {
  cliTable, closeBrowser, closed, focusedId, messageText, openBrowser, paneRows, problemText, screenshot, withPage,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

function withoutPicker() {
  delete window.showSaveFilePicker;
}

const current = (page) => page.getAttribute('#pane', 'aria-activedescendant');

// The focused control, by its id, the text it inserts, or its text.
const focusedName = (page) => page.evaluate(() => {
  const focused = document.activeElement;
  return focused.id || focused.dataset.insert || focused.textContent;
});

const Operators = [' and ', ' or ', 'not ', ' xor ', ' implies ', ' = ', '(', ')'];
const Examples = ['a implies b implies c', '!(p | q) = !p & !q', 'a xor b xor c', '(a or b) and (not a or c)'];

test('Tab goes through the page in the order it is shown, and Shift+Tab back', async () => {
  await withPage(browser, async (page) => {
    assert.equal(await focusedId(page), 'expression');
    const order = ['generate', 'add-output', ...Operators, ...Examples, 'view-order', 'view-symbols', 'view-steps', 'view-map'];
    for (const name of order) {
      await page.keyboard.press('Tab');
      assert.equal(await focusedName(page), name);
    }
    for (const name of [...order].reverse().slice(1)) {
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focusedName(page), name);
    }
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedName(page), 'expression');
    for (const name of ['theme', 'menu-file']) {
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focusedName(page), name, 'the header\'s commands come first');
    }

    await page.focus('#expression');
    await page.keyboard.type('a and b');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 5);
    await page.waitForFunction(() => !document.getElementById('strip-other').hidden);
    // With a table: the answers strip's button and its second field between the examples and the view, Copy link, the pane.
    const withTable = ['generate', 'add-output', ...Operators, ...Examples, 'strip-other', 'compare', 'compare-go', 'view-order', 'view-symbols', 'view-steps', 'view-map', 'copy-link', 'pane'];
    for (const name of withTable) {
      await page.keyboard.press('Tab');
      assert.equal(await focusedName(page), name);
    }
  });
});

test('keyboard only: a table, its lines, Save, the help, the menus and About', async () => {
  const expression = 'a implies b implies c';
  await withPage(
    browser,
    async (page) => {
      await page.keyboard.type(expression);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 9);

      await page.focus('#pane');
      assert.equal(await current(page), 'line-0');
      for (const [key, line] of [['ArrowDown', 1], ['ArrowDown', 2], ['ArrowDown', 3], ['ArrowUp', 2], ['End', 8], ['ArrowDown', 8], ['Home', 0], ['ArrowUp', 0], ['PageDown', 8]]) {
        await page.keyboard.press(key);
        assert.equal(await current(page), `line-${line}`, key);
      }
      await page.keyboard.press('Control+Home');
      await page.keyboard.press('ArrowDown');
      assert.equal(await page.$eval('#pane .current', (row) => row.textContent), 'F F F F');
      await screenshot(page, 'keyboard');

      const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
      assert.ok(readFileSync(await download.path()).equals(cliTable(expression)));

      await page.keyboard.press('F1');
      await page.waitForSelector('#help[open]');
      assert.equal(await focusedId(page), 'help-text');
      await page.keyboard.press('Escape');
      await closed(page, 'help');
      assert.equal(await focusedId(page), 'pane');

      await page.keyboard.press('F10');
      assert.equal(await page.getAttribute('#menu-file', 'aria-expanded'), 'true');
      assert.equal(await page.evaluate(() => document.activeElement.dataset.command), 'save');
      for (const menu of ['answers', 'help']) {
        await page.keyboard.press('ArrowRight');
        assert.equal(await page.getAttribute(`#menu-${menu}`, 'aria-expanded'), 'true');
      }
      await page.keyboard.press('ArrowDown');
      assert.equal(await page.evaluate(() => document.activeElement.dataset.command), 'about');
      await page.keyboard.press('Enter');
      assert.match(await messageText(page), /freeware/);
      await page.keyboard.press('Enter');
      await closed(page, 'message');
      assert.equal(await focusedId(page), 'pane', 'back where the menu was opened from');

      await page.keyboard.press('Alt+h');
      assert.equal(await page.evaluate(() => document.activeElement.dataset.command), 'help');
      await page.keyboard.press('Escape');
      assert.equal(await page.getAttribute('#menu-help', 'aria-expanded'), 'false');
      assert.equal(await focusedId(page), 'pane');

      await page.keyboard.press('Alt+f');
      const [again] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
      assert.ok(readFileSync(await again.path()).equals(cliTable(expression)), 'File > Save Output from the keyboard');
    },
    { init: withoutPicker, viewport: { width: 720, height: 1000 } },
  );
});

test('a message under the field leaves the focus where it was, and the keys of the page work on', async () => {
  await withPage(browser, async (page) => {
    await page.keyboard.type('a and b');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 5);

    await page.keyboard.press('Escape');
    assert.equal((await paneRows(page)).length, 5, 'Escape in the field does nothing');

    await page.keyboard.type(' b');
    await page.keyboard.press('Enter');
    assert.equal(await problemText(page), 'All variables must be seperated by an operator.');
    assert.equal(await focusedId(page), 'expression');
    assert.deepEqual(await paneRows(page), [], 'the error emptied the pane');
    await page.keyboard.press('F1');
    await page.waitForSelector('#help[open]');
    await page.keyboard.press('Escape');
    await closed(page, 'help');
    assert.equal(await focusedId(page), 'expression');

    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'generate');
    await page.keyboard.press('Enter');
    assert.equal(await problemText(page), 'All variables must be seperated by an operator.');
    assert.equal(await focusedId(page), 'generate');

    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Control+a');
    await page.keyboard.type('a');
    await page.keyboard.press('Alt+g');
    await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 3);
    assert.equal(await page.isVisible('#problem'), false);
  });
});
