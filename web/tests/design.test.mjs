// The design at a phone's, a tablet's and a desktop's width, in both themes:
// screenshots of each, controls of at least 44 pixels, the field's text of at
// least 16, the header row in view however far the rows scroll, the Result
// column in view however wide the table, values told apart by weight as well
// as colour, the theme following the system until the switch says otherwise,
// and one file under 400 KB.

import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { AllVariables, closeBrowser, generate, openBrowser, pagePath, screenshot, withPage } from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

const Widths = [[390, 844], [768, 1024], [1280, 800]];

const tableOf = (page, rows) => page.waitForFunction((count) => document.getElementById('pane').getAttribute('aria-rowcount') === String(count + 1), rows);
const answered = (page) => page.waitForFunction(() => document.getElementById('strip-working').hidden && document.getElementById('strip-form').textContent !== '');

// Every control in view smaller than 44 by 44 pixels, and the field's text size.
function measure(page) {
  return page.evaluate(() => {
    const controls = [...document.querySelectorAll('button, select, input, [role="menuitem"]')].filter((control) => {
      const box = control.getBoundingClientRect();
      return box.width > 0 && box.height > 0;
    });
    const small = controls.map((control) => {
      const { width, height } = control.getBoundingClientRect();
      return { control: control.id || control.textContent.trim() || control.type, width, height };
    }).filter(({ width, height }) => width < 44 || height < 44);
    const { scrollWidth, clientWidth } = document.documentElement;
    return { small, fieldText: parseFloat(getComputedStyle(document.getElementById('expression')).fontSize), overflow: scrollWidth - clientWidth };
  });
}

for (const [width, height] of Widths) {
  for (const theme of ['light', 'dark']) {
    test(`at ${width} pixels, ${theme}: no control under 44 pixels, nothing wider than the window, and a screenshot`, async () => {
      await withPage(browser, async (page) => {
        await page.emulateMedia({ colorScheme: theme });
        await screenshot(page, `layout-${width}-${theme}-empty`);
        await generate(page, 'a implies (b or not c)');
        await tableOf(page, 8);
        await answered(page);
        const { small, fieldText, overflow } = await measure(page);
        assert.deepEqual(small, []);
        assert.ok(fieldText >= 16, `the field's text is ${fieldText} pixels`);
        assert.equal(overflow, 0, 'no part of the page is wider than the window');
        await screenshot(page, `layout-${width}-${theme}`);
      }, { viewport: { width, height } });
    });
  }
}

test('the header row stays in view as the rows scroll, and the Result column on a phone', async () => {
  const expression = AllVariables.join(' ^ ');
  await withPage(browser, async (page) => {
    await generate(page, expression);
    await tableOf(page, 2 ** 25);
    await page.focus('#pane');
    for (let i = 0; i < 5; ++i) await page.keyboard.press('PageDown');
    const placed = await page.evaluate(() => {
      const pane = document.getElementById('pane').getBoundingClientRect();
      const header = document.querySelector('#pane [aria-rowindex="1"]').getBoundingClientRect();
      const result = document.querySelector('#pane [aria-rowindex="1"] .result').getBoundingClientRect();
      const lastRow = [...document.querySelectorAll('#pane [role="row"]')].at(-1).querySelector('.result').getBoundingClientRect();
      const scroller = document.getElementById('pane');
      return {
        headerTop: header.top - pane.top, wider: scroller.scrollWidth > scroller.clientWidth,
        resultInside: result.left >= pane.left && result.right <= pane.right + 1,
        rowResultInside: lastRow.left >= pane.left && lastRow.right <= pane.right + 1,
        firstRow: Number(document.querySelectorAll('#pane [role="row"]')[1].getAttribute('aria-rowindex')),
      };
    });
    assert.ok(placed.firstRow > 20, 'the rows have scrolled');
    assert.ok(Math.abs(placed.headerTop) <= 2, `the header is ${placed.headerTop} pixels from the pane's top`);
    assert.equal(placed.wider, true, '25 columns are wider than a phone');
    assert.equal(placed.resultInside, true, 'the Result header is in view');
    assert.equal(placed.rowResultInside, true, 'each row\'s result is in view');
    await screenshot(page, 'phone-twenty-five-variables');
  }, { viewport: { width: 390, height: 844 } });
});

test('T and F differ in weight as well as colour, and the Result column is marked', async () => {
  await withPage(browser, async (page) => {
    await generate(page, 'a and b');
    await tableOf(page, 4);
    const cells = await page.$$eval('#pane [aria-rowindex="5"] [role="gridcell"], #pane [aria-rowindex="2"] [role="gridcell"]', (found) =>
      found.map((cell) => ({ text: cell.textContent, weight: getComputedStyle(cell).fontWeight, result: cell.classList.contains('result') })));
    const weight = (text, result) => cells.find((cell) => cell.text === text && cell.result === result).weight;
    assert.ok(Number(weight('T', false)) > Number(weight('F', false)), 'a T is bolder than an F');
    assert.equal(cells.filter(({ result }) => result).length, 2, 'one result cell a row');
    const header = await page.$eval('#pane [aria-rowindex="1"] .result', (cell) => ({ text: cell.textContent, border: getComputedStyle(cell).borderLeftWidth }));
    assert.deepEqual(header, { text: 'Result', border: '2px' });
  });
});

test('the theme follows the system, and the switch goes light, dark and back', async () => {
  await withPage(browser, async (page) => {
    const look = () => page.evaluate(() => ({
      theme: document.documentElement.dataset.theme ?? 'auto',
      background: getComputedStyle(document.documentElement).backgroundColor,
      label: document.getElementById('theme').textContent.trim(),
    }));
    await page.emulateMedia({ colorScheme: 'dark' });
    const dark = await look();
    await page.emulateMedia({ colorScheme: 'light' });
    const light = await look();
    assert.notEqual(dark.background, light.background, 'the system\'s preference is followed');
    assert.equal(light.label, 'Theme: Auto');
    await page.click('#theme');
    assert.deepEqual(await look(), { theme: 'light', background: light.background, label: 'Theme: Light' });
    await page.click('#theme');
    assert.deepEqual(await look(), { theme: 'dark', background: dark.background, label: 'Theme: Dark' });
    await page.reload();
    assert.equal((await look()).theme, 'dark', 'the choice is kept');
    await page.click('#theme');
    assert.deepEqual(await look(), { theme: 'auto', background: light.background, label: 'Theme: Auto' });
  });
});

test('the page is one file under 400 KB', () => {
  const size = statSync(pagePath).size;
  assert.ok(size < 400 * 1024, `${size} bytes`);
  console.log(`the page: ${size.toLocaleString('en')} bytes`);
});
