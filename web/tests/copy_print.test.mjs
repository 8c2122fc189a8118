// Copy puts the table shown on the clipboard as text, TSV or Markdown, as
// quorvane-cli writes those formats with the view's options; a table too big
// for a clipboard says so. Print prints every row, under a header the browser
// repeats on each page, up to 4,096 rows, and above that offers Save Output.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  AllVariables, cliOutput, closeBrowser, closed, generate, messageText, openBrowser, recordClipboard, screenshot,
  withPage,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

const tableShown = (page, rows) => page.waitForFunction((count) => document.getElementById('pane').getAttribute('aria-rowcount') === String(count + 1), rows);

async function choose(page, command) {
  await page.click('#menu-file');
  await page.click(`[data-command="${command}"]`);
}

test('Copy as Text, TSV and Markdown copy what quorvane-cli writes in those formats', async () => {
  const expression = '(a -> b) & ~c';
  await withPage(browser, async (page) => {
    await generate(page, expression);
    await tableShown(page, 8);
    await page.selectOption('#view-symbols', '10');
    await page.waitForFunction(() => document.querySelector('#pane [aria-rowindex="2"]').textContent.startsWith('0'));
    for (const [command, format] of [['copy-text', 'text'], ['copy-tsv', 'tsv'], ['copy-markdown', 'markdown']]) {
      const count = await page.evaluate(() => window.copied.length);
      await choose(page, command);
      await page.waitForFunction((before) => window.copied.length > before, count);
      const copied = await page.evaluate(() => window.copied.at(-1));
      const expected = cliOutput(['--notation', 'common', '--format', format, '--symbols', '10', '--', expression]).toString('utf8');
      assert.equal(copied, expected, format);
      await page.waitForFunction(() => document.getElementById('announce').textContent.startsWith('Copied the table as'));
    }
  }, { init: recordClipboard });
});

test('a table too big for the clipboard says so and copies nothing', async () => {
  await withPage(browser, async (page) => {
    await generate(page, AllVariables.slice(0, 17).join(' | '));
    await tableShown(page, 2 ** 17);
    await choose(page, 'copy-tsv');
    assert.equal(await messageText(page), 'The table has 131,072 rows, more than the 65,536 a copy takes. Save Output or Export writes it whole.');
    await page.click('#message .ok');
    await closed(page, 'message');
    assert.deepEqual(await page.evaluate(() => window.copied), []);
  }, { init: recordClipboard });
});

// For init: print() records that it was called instead of opening the
// browser's dialog; with a download for Save Output where asked.
function recordPrint(withoutPicker = false) {
  window.printed = 0;
  window.print = () => {
    window.printed += 1;
  };
  if (withoutPicker) delete window.showSaveFilePicker;
}

const printedRows = (page) => page.$$eval('#print-area tbody tr', (rows) => rows.map((row) => row.textContent));

test('Print prints every row under a header repeated on each page, and Ctrl+P does too', async () => {
  const expression = AllVariables.slice(0, 12).join(' ^ ');
  const lines = cliOutput(['--', expression]).toString('utf8').trimEnd().split('\n');
  await withPage(browser, async (page) => {
    await generate(page, expression);
    await tableShown(page, 4096);
    await choose(page, 'print');
    await page.waitForFunction(() => window.printed === 1);
    const rows = await printedRows(page);
    assert.equal(rows.length, 4096);
    assert.deepEqual(rows, lines.slice(1).map((line) => line.replaceAll(' ', '')));
    assert.equal(await page.$eval('#print-area thead', (head) => getComputedStyle(head).display), 'table-header-group');
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.isVisible('#print-area table'), true);
    assert.equal(await page.isVisible('main'), false, 'only the table is printed');
    await screenshot(page, 'print');
    await page.emulateMedia({ media: 'screen' });
    await generate(page, 'a and b');
    await tableShown(page, 4);
    await page.keyboard.press('Control+p');
    await page.waitForFunction(() => window.printed === 2);
    assert.deepEqual(await printedRows(page), ['FFF', 'TFF', 'FTF', 'TTT']);
  }, { init: recordPrint });
});

test('above 4,096 rows Print offers Save Output, or prints the first rows saying so', async () => {
  const expression = AllVariables.slice(0, 13).join(' & ');
  await withPage(browser, async (page) => {
    await generate(page, expression);
    await tableShown(page, 8192);
    await choose(page, 'print');
    assert.equal(await messageText(page), 'The table has 8,192 rows; a print holds the first 4,096. Save Output writes them all.');
    assert.equal(await page.textContent('#message .ok'), 'Save Output…');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#message .ok')]);
    assert.equal(download.suggestedFilename(), 'Output1.txt');
    assert.equal(await page.evaluate(() => window.printed), 0);
    await choose(page, 'print');
    await messageText(page);
    await page.click('#message .cancel');
    await page.waitForFunction(() => window.printed === 1);
    assert.equal((await printedRows(page)).length, 4096);
    assert.equal(await page.textContent('#print-area p'), 'The first 4,096 of 8,192 rows; Save Output writes them all.');
  }, { init: [recordPrint, true] });
});
