// Two faults that once left the page stuck: a request that failed left
// Generate doing nothing for the rest of the visit, and of two downloads
// made at once the first never finished.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import {
  AllVariables, cliTable, closeBrowser, generate, openBrowser, paneRows, problemText, withPage, withoutPicker,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

// For init: while window.refuse is set, reading the rows out of the core's
// memory fails as a refused allocation does.
function refusingRows() {
  window.refuse = false;
  const decode = TextDecoder.prototype.decode;
  TextDecoder.prototype.decode = function (...args) {
    if (window.refuse) throw new RangeError('Array buffer allocation failed');
    return decode.apply(this, args);
  };
}

test('a request that fails says so, and Generate works on', async () => {
  await withPage(browser, async (page) => {
    await generate(page, 'a');
    await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 3);
    await page.evaluate(() => {
      window.refuse = true;
    });
    await generate(page, 'a and b');
    assert.equal(await problemText(page), 'Array buffer allocation failed');
    assert.deepEqual(await paneRows(page), []);
    await page.evaluate(() => {
      window.refuse = false;
    });
    await generate(page, 'a or b');
    await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 5, null, { timeout: 5000 });
    assert.equal((await paneRows(page))[4][1], 'T T T');
    assert.equal(await page.isVisible('#problem'), false);
  }, { init: refusingRows });
});

test('two downloads at once both finish', async () => {
  const expression = AllVariables.slice(0, 21).join(' ^ ');  // 97 MB: each yields to the page many times
  await withPage(browser, async (page) => {
    const downloads = [];
    page.on('download', (download) => downloads.push(download));
    await generate(page, expression);
    await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length > 2);
    await page.keyboard.press('Control+s');
    await page.keyboard.press('Control+s');  // while the first is still being made
    const deadline = Date.now() + 60_000;
    while (downloads.length < 2 && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 100));
    assert.equal(downloads.length, 2, 'both downloads finished');
    const expected = cliTable(expression);
    for (const download of downloads) assert.ok(readFileSync(await download.path()).equals(expected));
  }, { init: withoutPicker });
});
