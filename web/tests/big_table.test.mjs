// Big tables in the pane: only the lines in view are in the document, the
// header stays in view, the rows are the core's wherever the view jumps, the
// wheel moves line by line over all 33,554,433 lines of 25 variables, and the
// last row is the core's.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  AllVariables, bodyRows, cliLastLine, cliTable, closeBrowser, generate, lineHeight, openBrowser, paneRows, screenshot,
  withPage,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

const MaxRowsInDocument = 100;

// Row r's values: column k is bit k of r.
function rowText(row, variables, result) {
  const values = Array.from({ length: variables }, (_, k) => (Math.floor(row / 2 ** k) % 2 ? 'T' : 'F'));
  return [...values, result ? 'T' : 'F'].join(' ');
}

const oddOnes = (row) => row.toString(2).split('1').length % 2 === 0;

const lineInView = (page, line) =>
  page.waitForFunction((wanted) => document.querySelector(`#pane [aria-rowindex="${wanted}"]`), line);

const rowsInDocument = (page) => page.$$eval('#pane [role="row"]', (rows) => rows.length);

// Puts the scroll bar at a fraction of its way, as dragging it does.
function dragScrollBar(page, fraction) {
  return page.$eval('#pane', (pane, at) => {
    pane.scrollTop = (pane.scrollHeight - pane.clientHeight) * at;
    return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
  }, fraction);
}

test('25 variables: 33,554,433 lines, of which only those in view are in the document', async () => {
  const expression = AllVariables.join(' ^ ');  // true where a row has an odd number of T
  const lastLine = cliLastLine(expression);
  await withPage(browser, async (page) => {
    await generate(page, expression);
    await lineInView(page, 2);
    assert.equal(await page.getAttribute('#pane', 'aria-rowcount'), '33554433');
    const top = await paneRows(page);
    assert.equal(top[0][1], ['A', 'B', 'C', 'D', 'E', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'U', 'V', 'W', 'X', 'Y', 'Z', '[', 'Result'].join(' '));
    for (const [line, text] of top.slice(1)) assert.equal(text, rowText(line - 2, 25, oddOnes(line - 2)));

    await page.focus('#pane');
    await page.keyboard.press('Control+End');
    await lineInView(page, 33_554_433);
    const rows = await paneRows(page);
    assert.deepEqual(rows.at(-1), [33_554_433, lastLine], 'the last row is the core\'s');
    assert.equal(lastLine, `${'T '.repeat(25)}T`);
    assert.equal(await page.getAttribute('#pane', 'aria-activedescendant'), 'line-33554432');
    assert.ok(rows.length < MaxRowsInDocument);
    await screenshot(page, 'twenty-five-variables-end');

    assert.deepEqual(rows[0], top[0], 'the header stays in view');
    // A taller window shows more lines, the last one still at the bottom.
    await page.setViewportSize({ width: 900, height: 1000 });
    await page.waitForFunction(() => {
      const pane = document.getElementById('pane');
      const line = parseFloat(getComputedStyle(pane).getPropertyValue('--line'));
      const rows = pane.querySelectorAll('[role="row"]');
      return rows.length >= Math.floor(pane.clientHeight / line) && rows[rows.length - 1].getAttribute('aria-rowindex') === '33554433';
    });

    await page.keyboard.press('Control+Home');
    await lineInView(page, 1);
    assert.deepEqual((await paneRows(page)).slice(0, 3), top.slice(0, 3));
  });
});

test('wherever the scroll bar jumps, the rows in view are the core\'s', async () => {
  // Past the extent a browser can lay out at one line per line's pixels, so the scroll bar is mapped.
  const expression = `(${AllVariables.slice(0, 20).join(' ^ ')}) > (a & s | !(d = k))`;
  const lines = cliTable(expression).toString('latin1').split('\r\n');
  await withPage(browser, async (page) => {
    await generate(page, expression);
    await lineInView(page, 2);
    for (const fraction of [0.5, 0.1, 0.9, 0.3, 1, 0, 0.77, 0.76, 0.25, 1, 0.5]) {
      await dragScrollBar(page, fraction);
      const rows = await bodyRows(page);
      assert.ok(rows.length > 10 && rows.length < MaxRowsInDocument);
      const expected = Math.round(fraction * (lines.length - 1 - rows.length + 1)) + 2;
      assert.ok(Math.abs(rows[0][0] - expected) <= 2, `at ${fraction}: line ${rows[0][0]}, not about ${expected}`);
      for (const [line, text] of rows) assert.equal(text, lines[line - 1], `at ${fraction}, line ${line}`);
    }
  });
});

test('the wheel and the keys move line by line at 25 variables', async () => {
  const expression = AllVariables.join(' & ');
  await withPage(browser, async (page) => {
    await generate(page, expression);
    await lineInView(page, 2);
    const line = await lineHeight(page);
    const topLine = async () => (await bodyRows(page))[0][0];
    const topIs = (wanted) => page.waitForFunction((at) => document.querySelectorAll('#pane [role="row"]')[1].getAttribute('aria-rowindex') === String(at), wanted);
    const box = await page.$eval('#pane', (pane) => {
      pane.scrollIntoView();
      const { x, y } = pane.getBoundingClientRect();
      return { x, y };
    });
    await page.mouse.move(box.x + 100, box.y + 100);
    for (const expected of [7, 12, 17]) {
      await page.mouse.wheel(0, 5 * line);  // five lines
      await topIs(expected);
    }
    await page.mouse.wheel(0, -2 * line);
    await topIs(15);

    await page.focus('#pane');
    const current = () => page.getAttribute('#pane', 'aria-activedescendant');
    await page.keyboard.press('ArrowDown');
    assert.equal(await current(), 'line-15', 'the first line in view, then one down');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowUp');
    assert.equal(await current(), 'line-15');
    const page1 = await page.$eval('#pane', (pane, at) => Math.floor((pane.clientHeight - at) / at) - 1, line);
    await page.keyboard.press('PageDown');
    assert.equal(await current(), `line-${15 + page1}`);
    assert.ok((await topLine()) > 15, 'the view follows the current line');
    await page.keyboard.press('End');
    await lineInView(page, 33_554_433);
    await page.keyboard.press('ArrowDown');
    assert.equal(await current(), 'line-33554432', 'the last line stays the last');
    assert.equal((await paneRows(page)).at(-1)[1], `${'T '.repeat(25)}T`);
    await page.mouse.wheel(0, 1000);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
    assert.equal((await paneRows(page)).at(-1)[0], 33_554_433, 'no scrolling past the end');
    assert.ok((await rowsInDocument(page)) < MaxRowsInDocument);
  });
});
