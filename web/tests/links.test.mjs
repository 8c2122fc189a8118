// The address's fragment holds the expression and the view: a reload, back
// and forward, and a link opened afresh give the same table; Copy link
// copies it; a link's views are kept as they are.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  cliOutput, closeBrowser, generate, openBrowser, pageUrl, paneRows, recordClipboard, withPage,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

// The pane's lines against quorvane-cli's with the view's options; the pane
// puts one space between two cells, where the text format pads the values of
// a step's column to its name's width.
async function assertTable(page, expression, options = []) {
  const lines = cliOutput(['--notation', 'common', ...options, '--', expression]).toString('utf8').trimEnd().split('\n')
    .map((line) => line.replace(/ +/g, ' '));
  await page.waitForFunction((count) => document.querySelectorAll('#pane [role="row"]').length === count, lines.length);
  for (const [line, text] of await paneRows(page)) assert.equal(text, lines[line - 1], `${expression}, line ${line}`);
}

const state = (page) => page.evaluate(() => ({
  hash: location.hash,
  field: document.getElementById('expression').value,
  order: document.getElementById('view-order').value,
  symbols: document.getElementById('view-symbols').value,
}));

test('the fragment follows the table and its view; reload, back and forward restore them', async () => {
  await withPage(browser, async (page) => {
    await generate(page, 'a -> b & c');
    await assertTable(page, 'a -> b & c');
    assert.equal((await state(page)).hash, '#e=a+-%3E+b+%26+c');
    await page.selectOption('#view-order', 'first-slowest');
    await assertTable(page, 'a -> b & c', ['--order', 'first-slowest']);
    await page.selectOption('#view-symbols', '10');
    await assertTable(page, 'a -> b & c', ['--order', 'first-slowest', '--symbols', '10']);
    assert.equal((await state(page)).hash, '#e=a+-%3E+b+%26+c&order=first-slowest&symbols=10');

    await page.reload();
    await assertTable(page, 'a -> b & c', ['--order', 'first-slowest', '--symbols', '10']);
    assert.deepEqual(await state(page), {
      hash: '#e=a+-%3E+b+%26+c&order=first-slowest&symbols=10', field: 'a -> b & c', order: 'first-slowest', symbols: '10',
    });

    await generate(page, 'p xor q');
    await assertTable(page, 'p xor q', ['--order', 'first-slowest', '--symbols', '10']);
    await page.goBack();
    await assertTable(page, 'a -> b & c', ['--order', 'first-slowest', '--symbols', '10']);
    assert.equal((await state(page)).field, 'a -> b & c');
    await page.goBack();
    await assertTable(page, 'a -> b & c', ['--order', 'first-slowest']);
    assert.equal((await state(page)).symbols, 'TF');
    await page.goForward();
    await page.goForward();
    await assertTable(page, 'p xor q', ['--order', 'first-slowest', '--symbols', '10']);
    assert.equal((await state(page)).field, 'p xor q');

    // Back to the page as it opened: nothing in the field, no table.
    for (let i = 0; i < 4; ++i) await page.goBack();
    await page.waitForFunction(() => !document.querySelector('#pane [role="row"]'));
    assert.deepEqual(await state(page), { hash: '', field: '', order: 'first-fastest', symbols: 'TF' });
  });
});

test('a link opens on its table in its views, keeps them for the next table, and Copy link copies it', async () => {
  const link = `${pageUrl}#e=%C2%AC%28a+%E2%88%A7+b%29&symbols=10&steps=1&map=1`;
  await withPage(browser, async (page) => {
    await assertTable(page, '¬(a ∧ b)', ['--symbols', '10', '--steps']);
    assert.equal((await state(page)).field, '¬(a ∧ b)');
    await generate(page, 'a | b');
    await assertTable(page, 'a | b', ['--symbols', '10', '--steps']);
    assert.equal((await state(page)).hash, '#e=a+%7C+b&symbols=10&steps=1&map=1');
    await page.click('#copy-link');
    await page.waitForFunction(() => window.copied.length === 1);
    assert.equal(await page.evaluate(() => window.copied[0]), `${pageUrl}#e=a+%7C+b&symbols=10&steps=1&map=1`);
    // The announcement comes in the next frame, after the copy.
    await page.waitForFunction(() => document.getElementById('announce').textContent === 'Link copied');
  }, { url: link, init: recordClipboard });
});

test('a fragment that holds nothing known opens the page as it is', async () => {
  await withPage(browser, async (page) => {
    await page.waitForTimeout(200);
    assert.deepEqual(await paneRows(page), []);
    assert.deepEqual(await state(page), { hash: '#order=sideways&symbols=yes', field: '', order: 'first-fastest', symbols: 'TF' });
  }, { url: `${pageUrl}#order=sideways&symbols=yes` });
});
