// axe-core, with WCAG 2.1 A and AA and its best practices, finds nothing in
// any state of the page: empty, a table, each menu and dialog, a message,
// the answers strip at work and answered, the dark theme, a phone's width.
// The focus is shown at 3:1 or more against what is around it, and the live
// region says when a table appears.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  accessibilityFaults, AllVariables, closeBrowser, generate, openBrowser, problemText, withPage,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

async function assertNoFaults(page, state) {
  assert.deepEqual(await accessibilityFaults(page), [], state);
}

const tableOf = (page, rows) => page.waitForFunction((count) => document.getElementById('pane').getAttribute('aria-rowcount') === String(count + 1), rows);
const answered = (page) => page.waitForFunction(() => document.getElementById('strip-working').hidden && document.getElementById('strip-form').textContent !== '');

// Each state of the page, reached from the one before.
const States = [
  ['empty', async () => {}],
  ['a table and its answers', async (page) => {
    await generate(page, 'a implies b implies c');
    await tableOf(page, 8);
    await answered(page);
  }],
  ['the table focused, its current row', async (page) => {
    await page.focus('#pane');
    await page.keyboard.press('ArrowDown');
  }],
  ['a message under the field, the table kept', async (page) => {
    await generate(page, 'a % b');
    await problemText(page);
  }],
  ['the answers strip at work', async (page) => {
    await generate(page, AllVariables.slice(0, 23).join(' ^ '));
    await page.waitForSelector('#strip-cancel:not([hidden])');
  }],
  ['the File menu', async (page) => {
    await page.keyboard.press('Alt+f');
  }],
  ['the Answers menu', async (page) => {
    await page.keyboard.press('Escape');
    await page.keyboard.press('Alt+a');
  }],
  ['the Help menu', async (page) => {
    await page.keyboard.press('Escape');
    await page.keyboard.press('Alt+h');
  }],
  ['the help', async (page) => {
    await page.keyboard.press('Escape');
    await page.keyboard.press('F1');
    await page.waitForSelector('#help[open]');
  }],
  ['the Export dialog', async (page) => {
    await page.keyboard.press('Escape');
    await page.click('#strip-cancel');
    await generate(page, 'a xor b');
    await tableOf(page, 4);
    await page.keyboard.press('Control+e');
    await page.waitForSelector('#export[open]');
  }],
  ['the Answers dialog', async (page) => {
    await page.keyboard.press('Escape');
    await page.keyboard.press('F2');
    await page.waitForFunction(() => document.getElementById('answers-text').textContent !== '');
  }],
  ['a message box', async (page) => {
    await page.keyboard.press('Escape');
    await page.click('#menu-help');
    await page.click('[data-command="about"]');
    await page.waitForSelector('#message[open]');
  }],
];

test('axe-core runs in the page and finds a fault put there', async () => {
  await withPage(browser, async (page) => {
    await page.evaluate(() => document.querySelector('main').append(document.createElement('button')));
    assert.deepEqual((await accessibilityFaults(page)).map(({ id }) => id), ['button-name']);
  });
});

for (const [theme, viewport] of [['light', { width: 1280, height: 800 }], ['dark', { width: 390, height: 844 }]]) {
  test(`axe-core finds nothing in any state, ${theme} at ${viewport.width} pixels`, async () => {
    await withPage(browser, async (page) => {
      await page.emulateMedia({ colorScheme: theme });
      for (const [state, reach] of States) {
        await reach(page);
        await assertNoFaults(page, `${state}, ${theme}`);
      }
    }, { viewport });
  });
}

// The contrast of two colours of the page, as WCAG measures it.
function contrast(page, selector, property, against) {
  return page.$eval(selector, (element, [first, second]) => {
    const rgb = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
    const luminance = (colour) => {
      const [r, g, b] = rgb(colour).map((value) => {
        const c = value / 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const style = getComputedStyle(element);
    const back = getComputedStyle(document.body).backgroundColor;
    const [a, b] = [luminance(style[first]), luminance(second === 'page' ? back : style[second])];
    return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
  }, [property, against]);
}

test('the focus is shown at 3:1 or more, in both themes, and a new table is announced', async () => {
  for (const theme of ['light', 'dark']) {
    await withPage(browser, async (page) => {
      await page.emulateMedia({ colorScheme: theme });
      await page.keyboard.press('Tab');
      assert.equal(await page.$eval('#generate', (button) => getComputedStyle(button).outlineStyle), 'solid');
      assert.ok(await contrast(page, '#generate', 'outlineColor', 'page') >= 3, `Generate's focus, ${theme}`);
      await page.keyboard.press('Alt+f');
      assert.ok(await contrast(page, '.menu-items button:focus', 'outlineColor', 'backgroundColor') >= 3, `a menu item's focus, ${theme}`);
      await page.keyboard.press('Escape');
      await page.fill('#expression', 'a and b');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.getElementById('announce').textContent === 'Table of 4 rows');
      await page.focus('#pane');
      await page.keyboard.press('ArrowDown');
      assert.equal(await page.$eval('#pane .current', (row) => getComputedStyle(row).outlineStyle), 'solid');
      assert.ok(await contrast(page, '#pane .current', 'outlineColor', 'page') >= 3, `the current row, ${theme}`);
      assert.equal(await page.getAttribute('#announce', 'aria-live'), 'polite');
    });
  }
});
