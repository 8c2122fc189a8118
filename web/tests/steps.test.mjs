// The Steps view: a column per step of the expression before Result, cell for
// cell quorvane-cli --steps --format json, headed by the steps as read (long
// ones numbered, with the text format's legend above the table); kept in the
// address as steps=1, worked by the keyboard, the header and Result in view,
// copied, printed and exported with the steps, Save Output still the window's bytes,
// and nothing for axe-core to find.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  accessibilityFaults, cliOutput, cliTable, closeBrowser, downloadOf, focusedId, generate, openBrowser, pageUrl,
  recordClipboard, screenshot, withoutPicker, withPage,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

const cli = (args, expression) => cliOutput(['--notation', 'common', '--steps', ...args, '--', expression]).toString('utf8');

// The core's table with its steps: { header, rows, legend }, each row its
// cells' texts, the legend the text format's lines above the table.
function coreSteps(expression, args = [], [on, off] = ['T', 'F']) {
  const { variables, steps, rows } = JSON.parse(cli([...args, '--format', 'json'], expression));
  const named = steps.map((text, k) => (text.length > 40 ? `[${k + 1}]` : text));
  const lines = cli(args, expression).trimEnd().split('\n');
  const blank = lines.indexOf('');
  return {
    header: [...variables, ...named, 'Result'],
    rows: rows.map((row) => row.map((value) => (value ? on : off))),
    legend: blank > 0 ? lines.slice(0, blank) : [],
    steps,
  };
}

// The pane's rows in the document: [line number from 1, its cells' texts].
const paneCells = (page) => page.$$eval('#pane [role="row"]', (rows) => rows.map((row) =>
  [Number(row.getAttribute('aria-rowindex')), [...row.querySelectorAll('[role="columnheader"], [role="gridcell"]')].map((cell) => cell.textContent)]));

const headerIs = (page, header) => page.waitForFunction((expected) =>
  JSON.stringify([...document.querySelectorAll('#pane [role="columnheader"]')].map((cell) => cell.textContent)) === expected,
  JSON.stringify(header));

// Every row in the document is the core's row of that line, the header first.
async function assertRowsInView(page, core, what) {
  const cells = await paneCells(page);
  assert.deepEqual(cells[0], [1, core.header], what);
  assert.ok(cells.length > 1, `${what}: rows in view`);
  for (const [line, texts] of cells.slice(1)) assert.deepEqual(texts, core.rows[line - 2], `${what}, line ${line}`);
}

const Expressions = [
  'a and b or a and b',               // a part written twice: a column each time
  'not (a implies b) xor c',          // keywords
  '~(p -> q) + 1',                    // the common notations, headed as read
  '(a and b and c and d) or (e and not g and h and i and j) or k',  // a step of 57 characters, numbered
  'a',                                // no step at all
];

test('the Steps columns are the core\'s, as quorvane-cli --steps gives them, with its legend', async () => {
  await withPage(browser, async (page) => {
    await page.click('#view-steps');
    assert.equal(await page.getAttribute('#view-steps', 'aria-pressed'), 'true');
    for (const expression of Expressions) {
      await generate(page, expression);
      const core = coreSteps(expression);
      await headerIs(page, core.header);
      await assertRowsInView(page, core, expression);
      assert.deepEqual(await page.$$eval('#steps-legend li', (items) => items.map((item) => item.textContent)), core.legend, expression);
      assert.equal(await page.isHidden('#steps-legend'), core.legend.length === 0, expression);
      const titles = await page.$$eval('#pane [role="columnheader"]', (cells) => cells.map((cell) => cell.title));
      core.header.forEach((name, k) => {
        const step = core.steps[k - (core.header.length - core.steps.length - 1)];
        assert.equal(titles[k], name.startsWith('[') && step ? step : '', `${expression}: the title of ${name}`);
      });
      // The last rows too, reached from the keyboard.
      await page.focus('#pane');
      await page.keyboard.press('End');
      await page.waitForFunction((lines) => document.querySelector('#pane').getAttribute('aria-activedescendant') === `line-${lines}`, core.rows.length);
      await assertRowsInView(page, core, `${expression}, at its end`);
    }
    // The steps follow the view's order and values.
    const expression = Expressions[1];
    await generate(page, expression);
    await page.selectOption('#view-order', 'first-slowest');
    await page.selectOption('#view-symbols', '10');
    const core = coreSteps(expression, ['--order', 'first-slowest', '--symbols', '10'], ['1', '0']);
    await page.waitForFunction(() => document.querySelector('#pane [role="gridcell"]')?.textContent === '0');
    await assertRowsInView(page, core, `${expression}, first-slowest in 1 and 0`);
    await screenshot(page, 'steps');
  }, { viewport: { width: 1280, height: 800 } });
});

test('Steps is kept in the address, round trips through reload, back and a link, and works from the keyboard', async () => {
  const expression = 'p and q or r';
  const withSteps = coreSteps(expression).header;
  const without = ['P', 'Q', 'R', 'Result'];
  await withPage(browser, async (page) => {
    await generate(page, expression);
    await headerIs(page, without);
    await page.focus('#view-symbols');
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'view-steps');
    await page.keyboard.press('Space');
    await headerIs(page, withSteps);
    assert.equal(await page.evaluate(() => location.hash), '#e=p+and+q+or+r&steps=1');
    await page.reload();
    await headerIs(page, withSteps);
    assert.equal(await page.getAttribute('#view-steps', 'aria-pressed'), 'true');
    await page.focus('#view-steps');
    await page.keyboard.press('Enter');
    await headerIs(page, without);
    assert.equal(await page.getAttribute('#view-steps', 'aria-pressed'), 'false');
    assert.equal(await page.evaluate(() => location.hash), '#e=p+and+q+or+r');
    await page.goBack();
    await headerIs(page, withSteps);
    assert.equal(await page.getAttribute('#view-steps', 'aria-pressed'), 'true');
    await page.goForward();
    await headerIs(page, without);
  });
  await withPage(browser, async (page) => {
    await headerIs(page, withSteps);
    assert.equal(await page.getAttribute('#view-steps', 'aria-pressed'), 'true');
    assert.equal(await page.inputValue('#expression'), expression);
  }, { url: `${pageUrl}#e=p+and+q+or+r&steps=1` });
});

test('with Steps on, Save Output still writes the window\'s bytes', async () => {
  await withPage(browser, async (page) => {
    await page.click('#view-steps');
    for (const expression of ['not (a implies b) xor c', 'a and b or a and b']) {
      await generate(page, expression);
      await headerIs(page, coreSteps(expression).header);
      const { name, bytes } = await downloadOf(page, () => page.keyboard.press('Control+s'));
      assert.equal(name, 'Output1.txt');
      assert.ok(bytes.equals(cliTable(expression)), expression);
    }
  }, { init: withoutPicker });
});

test('with Steps on, Copy as Text, TSV and Markdown copy what quorvane-cli --steps writes in those formats', async () => {
  await withPage(browser, async (page) => {
    await page.click('#view-steps');
    for (const expression of [Expressions[3], Expressions[2]]) {
      await generate(page, expression);
      await headerIs(page, coreSteps(expression).header);
      for (const [command, format] of [['copy-text', 'text'], ['copy-tsv', 'tsv'], ['copy-markdown', 'markdown']]) {
        const count = await page.evaluate(() => window.copied.length);
        await page.click('#menu-file');
        await page.click(`[data-command="${command}"]`);
        await page.waitForFunction((before) => window.copied.length > before, count);
        assert.equal(await page.evaluate(() => window.copied.at(-1)), cli(['--format', format], expression), `${expression} as ${format}`);
      }
    }
  }, { init: recordClipboard });
});

test('Export offers the steps as the view shows them, and writes what quorvane-cli --steps writes', async () => {
  const expression = Expressions[1];
  await withPage(browser, async (page) => {
    await page.click('#view-steps');
    await generate(page, expression);
    await headerIs(page, coreSteps(expression).header);
    // As the dialog is left: the format, the rows, the steps; the arguments of quorvane-cli.
    const cases = [
      [{ format: 'text', only: 'all', steps: true }, ['--steps', '--format', 'text']],
      [{ format: 'csv', only: 'true', steps: true }, ['--steps', '--format', 'csv', '--only', 'true']],
      // In pla a row left out would give the steps wrong values: every row goes.
      [{ format: 'pla', only: 'true', steps: true }, ['--steps', '--format', 'pla']],
      [{ format: 'pla', only: 'true', steps: false }, ['--format', 'pla', '--only', 'true']],
    ];
    for (const [{ format, only, steps }, args] of cases) {
      await page.keyboard.press('Control+e');
      await page.waitForSelector('#export[open]');
      assert.equal(await page.isChecked('#export-steps'), true, 'the view\'s steps are offered');
      await page.setChecked('#export-steps', steps);
      await page.selectOption('#export-format', format);
      assert.equal(await page.isDisabled('#export-only'), steps && format === 'pla', `${format}: the rows offered`);
      if (await page.isEnabled('#export-only')) await page.selectOption('#export-only', only);
      const { bytes } = await downloadOf(page, () => page.click('#export .ok'));
      assert.equal(bytes.toString('utf8'), cliOutput(['--notation', 'common', ...args, '--', expression]).toString('utf8'), args.join(' '));
    }
    await page.click('#view-steps');
    await headerIs(page, ['A', 'B', 'C', 'Result']);
    await page.keyboard.press('Control+e');
    await page.waitForSelector('#export[open]');
    assert.equal(await page.isChecked('#export-steps'), false, 'without the steps in view, none are offered');
  }, { init: withoutPicker });
});

test('with Steps on, a print holds the steps: the legend, the header and every row', async () => {
  const expression = Expressions[3];
  await withPage(browser, async (page) => {
    await page.click('#view-steps');
    await generate(page, expression);
    const core = coreSteps(expression);
    await headerIs(page, core.header);
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    const printed = await page.$eval('#print-area', (area) => ({
      legend: [...area.querySelectorAll('p')].map((line) => line.textContent),
      header: [...area.querySelectorAll('th')].map((cell) => cell.textContent),
      rows: [...area.querySelectorAll('tbody tr')].map((row) => [...row.cells].map((cell) => cell.textContent)),
    }));
    assert.deepEqual(printed, { legend: core.legend, header: core.header, rows: core.rows });
  });
});

// Where the header row and the Result column are against the pane's box.
const placeInPane = (page) => page.evaluate(() => {
  const pane = document.getElementById('pane').getBoundingClientRect();
  const head = document.querySelector('#pane .line.head').getBoundingClientRect();
  const result = document.querySelector('#pane .line.head .result').getBoundingClientRect();
  return { headTop: head.top - pane.top, resultRight: pane.right - result.right, resultLeft: result.left - pane.left };
});

for (const [theme, viewport] of [['light', { width: 1280, height: 900 }], ['dark', { width: 390, height: 844 }]]) {
  test(`with Steps on, axe-core finds nothing and the header and Result stay in view, ${theme} at ${viewport.width} pixels`, async () => {
    await withPage(browser, async (page) => {
      await page.emulateMedia({ colorScheme: theme });
      await page.click('#view-steps');
      const expression = Expressions[3];
      await generate(page, expression);
      await headerIs(page, coreSteps(expression).header);
      assert.deepEqual(await accessibilityFaults(page), []);
      await page.focus('#pane');
      await page.keyboard.press('End');
      await page.$eval('#pane', (pane) => { pane.scrollLeft = 0; });
      const place = await placeInPane(page);
      assert.ok(Math.abs(place.headTop) <= 2, `the header at the pane's top: ${place.headTop}`);
      assert.ok(place.resultRight >= 0 && place.resultRight <= 24 && place.resultLeft > 0, `Result at the pane's right edge: ${JSON.stringify(place)}`);
      assert.deepEqual(await accessibilityFaults(page), []);
      await screenshot(page, `steps-${theme}-${viewport.width}`);
    }, { viewport });
  });
}
