// Save Output: Output1.txt with exactly the bytes of quorvane-cli -o, written a
// chunk at a time, through the browser's file picker where there is one and
// as a download assembled from chunks where there is none; unavailable while
// the pane is empty, and a failed write says so.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  AllVariables, ChunkLimit, cliDigests, cliTable, closeBrowser, closed, downloadOf, fakePicker, generate,
  messageText, openBrowser, problemText, waitForTable, withPage, withoutPicker,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

test('Save Output is unavailable while the pane is empty', async () => {
  await withPage(
    browser,
    async (page) => {
      const attempt = async () => {
        await page.keyboard.press('Control+s');
        await page.click('#menu-file');
        assert.equal(await page.getAttribute('[data-command="save"]', 'aria-disabled'), 'true');
        await page.click('[data-command="save"]', { force: true });  // a greyed item does nothing
        await page.keyboard.press('Escape');
        await page.waitForTimeout(100);
        assert.equal(await page.evaluate(() => window.saved.options), null, 'no picker was opened');
      };
      await attempt();
      await generate(page, 'a and b');
      await waitForTable(page);
      await generate(page, 'a &');
      await problemText(page);
      await attempt();
    },
    { init: fakePicker },
  );
});

test('without a file picker, Ctrl+S and File > Save Output download the bytes of quorvane-cli -o', async () => {
  const expressions = ['a and b', 'a implies b implies c', 'a', '!(p | q) => r', '[ xor a', 'a & b | c ^ d > e = g & !(h | i) & j & k & l'];
  await withPage(
    browser,
    async (page) => {
      for (const [index, expression] of expressions.entries()) {
        await generate(page, expression);
        await waitForTable(page);
        const save = index % 2
          ? () => page.keyboard.press('Control+s')
          : async () => {
              await page.click('#menu-file');
              await page.click('[data-command="save"]');
            };
        const { name, bytes } = await downloadOf(page, save);
        assert.equal(name, 'Output1.txt');
        assert.ok(bytes.equals(cliTable(expression)), expression);
      }
    },
    { init: withoutPicker },
  );
});

test('a download of 2,097,153 lines is assembled from chunks, never one piece', async () => {
  const expression = AllVariables.slice(0, 21).join(' ^ ') + ' & !(a | k)';
  await withPage(
    browser,
    async (page) => {
      await generate(page, expression);
      await waitForTable(page);
      const { bytes } = await downloadOf(page, () => page.keyboard.press('Control+s'));
      assert.ok(bytes.equals(cliTable(expression)), 'the bytes of quorvane-cli -o');
      const parts = await page.evaluate(() => window.blobParts);
      const chunks = parts.filter((part) => part !== 'Blob');
      assert.ok(chunks.length > 64, `${chunks.length} chunks`);
      assert.ok(Math.max(...chunks) <= ChunkLimit);
      assert.ok(parts.filter((part) => part === 'Blob').length >= 2, 'the chunks went into several Blobs');
    },
    { init: withoutPicker },
  );
});

test('the file picker proposes Output1.txt and gets 33,554,433 lines a chunk at a time, as quorvane-cli writes them', async () => {
  const expression = `${AllVariables.join(' ^ ')} = (a & [ | !m)`;
  await withPage(
    browser,
    async (page) => {
      await generate(page, expression);
      await waitForTable(page);
      await page.keyboard.press('Control+s');
      await page.waitForFunction(() => window.saved.closed, null, { timeout: 300_000, polling: 250 });
      const saved = await page.evaluate(() => window.saved);
      assert.deepEqual(saved.options, {
        suggestedName: 'Output1.txt',
        types: [{ description: 'Text Files (*.txt)', accept: { 'text/plain': ['.txt'] } }],
      });
      assert.equal(saved.sizes.reduce((sum, size) => sum + size, 0), 33_554_433 * 53 + 3);
      assert.ok(Math.max(...saved.sizes) <= ChunkLimit);
      const core = await cliDigests(['-o', '/dev/stdout', '--', expression], saved.sizes);
      assert.equal(core.extra, 0, 'quorvane-cli wrote no more');
      assert.deepEqual(saved.digests, core.digests);
    },
    { init: fakePicker },
  );
});

test('a failed write says so and leaves the file as it was; a cancelled picker does nothing', async () => {
  await withPage(
    browser,
    async (page) => {
      await generate(page, 'a and b');
      await waitForTable(page);
      await page.evaluate(() => {
        window.pickerEnds = 'write fails';
      });
      await page.keyboard.press('Control+s');
      assert.equal(await messageText(page), 'There was an error writing to the file.');
      await page.keyboard.press('Enter');
      await closed(page, 'message');
      assert.deepEqual(await page.evaluate(() => [window.saved.aborted, window.saved.closed]), [true, false]);

      await page.evaluate(() => {
        window.pickerEnds = 'cancel';
      });
      await page.keyboard.press('Control+s');
      await page.waitForTimeout(200);
      assert.equal(await page.$eval('#message', (box) => box.open), false);
    },
    { init: fakePicker },
  );
});

// Past what the browser stores, a Blob reads back as an error (Chromium here
// gives up between 0.4 and 0.9 GB): the page must say so rather than offer a
// download that fails. The error is simulated, since the limit is the machine's.
function blobsUnreadable() {
  delete window.showSaveFilePicker;
  Blob.prototype.arrayBuffer = () => Promise.reject(new DOMException('The blob is gone.', 'NotReadableError'));
}

test('a download the browser cannot hold says so and offers nothing', async () => {
  await withPage(
    browser,
    async (page) => {
      let downloads = 0;
      page.on('download', () => ++downloads);
      await generate(page, 'a and b');
      await waitForTable(page);
      await page.keyboard.press('Control+s');
      assert.equal(await messageText(page), 'There was an error writing to the file.');
      await page.keyboard.press('Enter');
      await closed(page, 'message');
      assert.equal(downloads, 0);
    },
    { init: blobsUnreadable },
  );
});

test('a save keeps the table it was asked for while the pane moves on', async () => {
  const first = AllVariables.slice(0, 20).join(' | ');  // long enough to be under way
  await withPage(
    browser,
    async (page) => {
      await generate(page, first);
      await waitForTable(page);
      const { bytes } = await downloadOf(page, async () => {
        await page.keyboard.press('Control+s');
        await generate(page, 'a and b');
      });
      assert.ok(bytes.equals(cliTable(first)));
    },
    { init: withoutPicker },
  );
});
