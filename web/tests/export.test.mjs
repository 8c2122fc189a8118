// File > Export (Ctrl+E): the pane's table in each of the core's formats,
// with each of quorvane-cli's options, byte for byte what quorvane-cli
// writes to standard output with the same options; big tables a chunk at a
// time; the dialog's choices, file names and keys.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import {
  AllVariables, cliDigests, cliOutput, cliTable, closeBrowser, closed, downloadOf, fakePicker, focusedId, generate,
  messageText, openBrowser, problemText, screenshot, waitForTable, withPage, withoutPicker,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

const Extensions = { text: 'txt', csv: 'csv', tsv: 'tsv', markdown: 'md', latex: 'tex', html: 'html', json: 'json', pla: 'pla', verilog: 'v' };
const Formats = Object.keys(Extensions);

// The options as quorvane-cli takes them.
function cliArguments(expression, { format, order = 'first-fastest', trueFirst = false, symbols = 'TF', only = 'all' }) {
  return ['--format', format, '--order', order, ...(trueFirst ? ['--true-first'] : []), '--symbols', symbols,
    ...(only === 'all' ? [] : ['--only', only]), '--', expression];
}

const opened = (page) => page.$eval('#export', (dialog) => dialog.open);

async function openExport(page, how) {
  if (how === 'menu') {
    await page.click('#menu-file');
    await page.click('[data-command="export"]');
  } else {
    await page.keyboard.press('Control+e');
  }
  await page.waitForSelector('#export[open]');
}

// Sets the open dialog's controls; the values a greyed control would get are left.
async function choose(page, { format, order = 'first-fastest', trueFirst = false, symbols = 'TF', only = 'all' }) {
  await page.selectOption('#export-format', format);
  await page.selectOption('#export-order', order);
  await page.setChecked('#export-true-first', trueFirst);
  if (await page.isEnabled('#export-symbols')) await page.selectOption('#export-symbols', symbols);
  await page.selectOption('#export-only', only);
}

// Exports the pane's table with these options, as a download: { name, bytes }.
async function exported(page, options, how = 'keys') {
  return downloadOf(page, async () => {
    await openExport(page, how);
    await choose(page, options);
    if (how === 'menu') {
      await page.click('#export .ok');
    } else {
      await page.focus('#export-name');
      await page.keyboard.press('Enter');
    }
  });
}

test('File > Export and Ctrl+E are unavailable while the pane is empty', async () => {
  await withPage(browser, async (page) => {
    const attempt = async () => {
      await page.keyboard.press('Control+e');
      await page.click('#menu-file');
      assert.equal(await page.getAttribute('[data-command="export"]', 'aria-disabled'), 'true');
      await page.click('[data-command="export"]', { force: true });  // a greyed item does nothing
      await page.keyboard.press('Escape');
      await page.waitForTimeout(100);
      assert.equal(await opened(page), false);
    };
    await attempt();
    await generate(page, 'a and b');
    await waitForTable(page);
    assert.equal(await page.getAttribute('[data-command="export"]', 'aria-disabled'), 'false');
    await generate(page, 'a & (b');
    await problemText(page);
    await attempt();
  });
});

test("the dialog offers the core's formats, all of them", async () => {
  let stderr = '';
  try {
    execFileSync(process.env.QUORVANE_CLI, ['--format', 'none', 'a'], { stdio: 'pipe' });
  } catch (error) {
    stderr = error.stderr.toString();
  }
  const accepted = stderr.match(/\(accepted: (.*)\)/)[1].split(', ');
  assert.deepEqual(accepted, Formats);
  await withPage(browser, async (page) => {
    // The page offers them once its core has loaded.
    await page.waitForSelector('#export-format option', { state: 'attached' });
    const offered = await page.$$eval('#export-format option', (options) => options.map((option) => option.value));
    assert.deepEqual(offered, accepted);
  });
});

// Each format, with each set of options, over an expression whose typed text
// needs escaping in html and json, and over one that no row makes true.
const OptionSets = [
  {},
  { order: 'first-slowest', trueFirst: true, symbols: '10' },
  { only: 'true' },
  { order: 'first-slowest', symbols: '10', only: 'false' },
  { trueFirst: true, only: 'true' },
];
const Typed = 'a & (b <=> !c) or [ xor b';

// Each page exports every format once, since a page may make no more than
// DownloadsPerPage downloads (harness.mjs).
test('every format with each set of options downloads the bytes of quorvane-cli with the same options', async () => {
  const pages = [
    ...OptionSets.map((options) => [Typed, options]),
    ['a & !a | b & !b', { only: 'true' }],
    ['x', { order: 'first-slowest', only: 'false' }],
  ];
  let count = 0;  // the menu every third export, the keys otherwise, across pages
  for (const [expression, common] of pages) {
    await withPage(
      browser,
      async (page) => {
        await generate(page, expression);
        await waitForTable(page);
        for (const format of Formats) {
          const options = { format, ...common };
          const { name, bytes } = await exported(page, options, count++ % 3 ? 'keys' : 'menu');
          const label = `${expression}: ${JSON.stringify(options)}`;
          assert.equal(name, `Output1.${Extensions[options.format]}`, label);
          assert.equal(bytes.toString('latin1'), cliOutput(cliArguments(expression, options)).toString('latin1'), label);
        }
      },
      { init: withoutPicker },
    );
  }
});

test("the text export is quorvane-cli's standard output (LF, a final LF); Save Output keeps the window's CR LF", async () => {
  const expression = 'a implies b';
  await withPage(
    browser,
    async (page) => {
      await generate(page, expression);
      await waitForTable(page);
      const { bytes } = await exported(page, { format: 'text' });
      assert.equal(bytes.toString(), 'A B Result\nF F T\nT F F\nF T T\nT T T\n');
      const saved = await downloadOf(page, () => page.keyboard.press('Control+s'));
      assert.ok(saved.bytes.equals(cliTable(expression)));
      assert.equal(saved.bytes.toString(), 'A B Result\r\nF F T\r\nT F F\r\nF T T\r\nT T T');
    },
    { init: withoutPicker },
  );
});

test('Values is greyed exactly for the formats that keep their own values', async () => {
  await withPage(browser, async (page) => {
    await generate(page, 'a and b');
    await waitForTable(page);
    await openExport(page, 'keys');
    for (const format of Formats) {
      await page.selectOption('#export-format', format);
      const same = cliOutput(cliArguments('a and b', { format, symbols: '10' })).equals(cliOutput(cliArguments('a and b', { format })));
      assert.equal(await page.isDisabled('#export-symbols'), same, format);
    }
    await page.keyboard.press('Escape');
    await closed(page, 'export');
  });
});

test('the file picker gets the name and the type; the name follows the format; a failed write says so', async () => {
  await withPage(
    browser,
    async (page) => {
      await generate(page, 'p => q');
      await waitForTable(page);
      await openExport(page, 'keys');
      assert.equal(await page.inputValue('#export-name'), 'Output1.txt');
      await page.selectOption('#export-format', 'csv');
      assert.equal(await page.inputValue('#export-name'), 'Output1.csv');
      await page.fill('#export-name', 'implication.csv');
      await page.selectOption('#export-format', 'latex');
      assert.equal(await page.inputValue('#export-name'), 'implication.tex', 'the extension follows the format');
      await page.fill('#export-name', 'table');
      await page.selectOption('#export-format', 'html');
      assert.equal(await page.inputValue('#export-name'), 'table', 'a name of the user\'s own stays');
      await page.fill('#export-name', 'implication.html');
      await screenshot(page, 'export');
      await page.click('#export .ok');
      await page.waitForFunction(() => window.saved.closed);
      const saved = await page.evaluate(() => window.saved);
      assert.deepEqual(saved.options, {
        suggestedName: 'implication.html',
        types: [{ description: 'HTML Files (*.html)', accept: { 'text/html': ['.html'] } }],
      });
      assert.equal(saved.sizes.reduce((sum, size) => sum + size, 0), cliOutput(cliArguments('p => q', { format: 'html' })).length);

      // Opened again: the choices stay, the name is proposed afresh.
      await openExport(page, 'keys');
      assert.equal(await page.inputValue('#export-format'), 'html');
      assert.equal(await page.inputValue('#export-name'), 'Output1.html');
      await page.fill('#export-name', '');
      await page.keyboard.press('Enter');
      assert.equal(await opened(page), true, 'no export without a file name');
      await page.fill('#export-name', 'Output1.html');

      await page.evaluate(() => {
        window.pickerEnds = 'write fails';
      });
      await page.keyboard.press('Enter');
      assert.equal(await messageText(page), 'There was an error writing to the file.');
      await page.keyboard.press('Enter');
      await closed(page, 'message');
      assert.equal(await page.evaluate(() => window.saved.aborted), true);
    },
    { init: fakePicker },
  );
});

test('keyboard only: Ctrl+E or File > Export, Tab through the choices, Enter exports, Escape cancels', async () => {
  const expression = 'a xor b';
  await withPage(
    browser,
    async (page) => {
      await page.keyboard.type(expression);
      await page.keyboard.press('Enter');
      await waitForTable(page);

      await page.keyboard.press('Control+e');
      await page.waitForSelector('#export[open]');
      assert.equal(await focusedId(page), 'export-format');
      await page.keyboard.press('Escape');
      await closed(page, 'export');
      assert.equal(await focusedId(page), 'expression', 'the focus is back in the field');

      await page.focus('#pane');
      await page.keyboard.press('Alt+f');
      await page.keyboard.press('ArrowDown');
      assert.equal(await page.evaluate(() => document.activeElement.dataset.command), 'export');
      await page.keyboard.press('Enter');
      await page.waitForSelector('#export[open]');
      await page.keyboard.press('ArrowDown');  // Text to CSV
      const steps = [['export-order', 'ArrowDown'], ['export-true-first', 'Space'], ['export-symbols', 'ArrowDown'], ['export-only', 'ArrowDown'], ['export-steps', null], ['export-name', null]];
      for (const [id, key] of steps) {
        await page.keyboard.press('Tab');
        assert.equal(await focusedId(page), id);
        if (key) await page.keyboard.press(key);
      }
      assert.equal(await page.inputValue('#export-name'), 'Output1.csv');
      const { name, bytes } = await downloadOf(page, () => page.keyboard.press('Enter'));
      assert.equal(name, 'Output1.csv');
      const options = { format: 'csv', order: 'first-slowest', trueFirst: true, symbols: '10', only: 'true' };
      assert.ok(bytes.equals(cliOutput(cliArguments(expression, options))));
      await closed(page, 'export');
      assert.equal(await focusedId(page), 'pane', 'back where the menu was opened from');

      await page.keyboard.press('Control+e');
      await page.waitForSelector('#export[open]');
      for (let i = 0; i < 7; ++i) await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Export');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Cancel');
      await page.keyboard.press('Enter');
      await closed(page, 'export');
      assert.equal(await focusedId(page), 'pane');
    },
    { init: withoutPicker },
  );
});

test('a 20-variable table goes to the file picker a chunk at a time, as quorvane-cli writes it', async () => {
  const expression = `${AllVariables.slice(0, 20).join(' ^ ')} | a & !u`;
  const options = { format: 'json', order: 'first-slowest', trueFirst: true };
  await withPage(
    browser,
    async (page) => {
      await generate(page, expression);
      await waitForTable(page);
      await openExport(page, 'keys');
      await choose(page, options);
      await page.click('#export .ok');
      await page.waitForFunction(() => window.saved.closed, null, { timeout: 300_000, polling: 250 });
      const saved = await page.evaluate(() => window.saved);
      assert.ok(saved.sizes.length > 64, `${saved.sizes.length} chunks`);
      assert.ok(Math.max(...saved.sizes) <= 1 << 20);
      const core = await cliDigests(cliArguments(expression, options), saved.sizes);
      assert.equal(core.extra, 0, 'quorvane-cli wrote no more');
      assert.deepEqual(saved.digests, core.digests);
    },
    { init: fakePicker },
  );
});

test('a 20-variable selection of few rows downloads as quorvane-cli writes it, its row count first', async () => {
  const expression = `${AllVariables.slice(0, 14).join(' & ')} | ${AllVariables.slice(14, 20).join(' & ')} & !a`;
  const options = { format: 'pla', only: 'true' };
  await withPage(
    browser,
    async (page) => {
      await generate(page, expression);
      await waitForTable(page);
      const { bytes } = await exported(page, options);
      const core = cliOutput(cliArguments(expression, options));
      assert.match(core.toString(), /\n\.p 8256\n/, '2^6 rows make the first term true, 2^13 the second');
      assert.ok(bytes.equals(core));
    },
    { init: withoutPicker },
  );
});
