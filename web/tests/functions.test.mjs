// Tables of several outputs: expressions added with Add output, and files
// opened with File > Open or dropped on the page. Each table is the one
// quorvane-cli prints with -e EXPR -e EXPR, or --from FILE, in JSON (don't-cares
// as '-'); the answers strip gives what quorvane-cli --summary and --sop give;
// a file in error shows quorvane-cli's own message under the field; the
// outputs are kept in the address; axe-core finds nothing in these states.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  accessibilityFaults, cliOutput, closeBrowser, downloadOf, openBrowser, paneRows, problemText, recordClipboard, screenshot,
  withPage, withoutPicker,
} from './harness.mjs';

let browser;
let folder;
before(async () => {
  browser = await openBrowser();
  folder = mkdtempSync(join(tmpdir(), 'quorvane-files-'));
});
after(() => {
  rmSync(folder, { recursive: true, force: true });
  return closeBrowser(browser);
});

// Tall enough for every row of these tables to be in the pane at once.
const Tall = { viewport: { width: 900, height: 1600 } };

const cli = (args) => cliOutput(['--notation', 'common', ...args]).toString('utf8');
const expressionArgs = (expressions) => expressions.flatMap((expression) => ['-e', expression]);

// quorvane-cli's JSON table as the pane's lines: the header, then each row's
// values with T, F and '-' for a don't-care.
function linesOfJson(json) {
  const { inputs, variables, outputs = ['Result'], rows } = JSON.parse(json);
  const value = (cell) => (cell === null ? '-' : cell ? 'T' : 'F');
  return [[...(inputs ?? variables), ...outputs].join(' '), ...rows.map((row) => row.map(value).join(' '))];
}

// The pane's lines once it shows a table of that many rows.
async function shownLines(page, rows) {
  await page.waitForFunction((count) => document.getElementById('pane').getAttribute('aria-rowcount') === String(count + 1), rows);
  return (await paneRows(page)).map(([, text]) => text);
}

// The strip's counts are those of each output's block of quorvane-cli --summary.
async function assertCounts(page, summary) {
  const counts = await page.textContent('#strip-counts');
  const blocks = summary.trim().split('\n\n').map((block) => Object.fromEntries(block.split('\n').map((line) => line.split(': '))));
  const expected = blocks.map((facts) => `${facts.output}: ${facts.true} true, ${facts.false} false, ${facts["don't care"]} don't care`);
  assert.equal(counts, `${expected.join('; ')} of ${blocks[0].rows} rows`);
}

const answered = (page) => page.waitForFunction(() => document.getElementById('strip-working').hidden && document.getElementById('strip-form').textContent !== '');

// Types each expression into a field of its own, the first in the field,
// and generates; the fields added before are removed first.
async function generateOutputs(page, expressions) {
  await removeOutputs(page);
  await page.fill('#expression', expressions[0]);
  for (const [k, expression] of expressions.slice(1).entries()) {
    await page.click('#add-output');
    await page.fill(`#more-outputs li:nth-child(${k + 1}) input`, expression);
  }
  await page.press('#expression', 'Enter');
}

async function removeOutputs(page) {
  while (await page.$('#more-outputs button')) await page.click('#more-outputs button');
}

const file = (name, text) => {
  writeFileSync(join(folder, name), text);
  return { name, mimeType: 'text/plain', buffer: Buffer.from(text) };
};

// What quorvane-cli says of the file in folder on standard error, without its own name.
function cliError(name) {
  const run = spawnSync(process.env.QUORVANE_CLI, ['--from', name], { cwd: folder });
  assert.equal(run.status, 2, name);
  return run.stderr.toString('utf8').trim().replace(/^quorvane-cli: /, '');
}

// Drops the file on the page as a user's drag from the desktop does.
async function drop(page, { name, buffer }) {
  await page.evaluate(([fileName, text]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], fileName));
    const target = document.querySelector('main');
    for (const type of ['dragover', 'drop']) target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer }));
  }, [name, buffer.toString('utf8')]);
}

const Outputs = [
  ['a & b', 'a | c'],
  ['p -> q', 'q xor r', '!p'],
  ['a', 'b & !b'],
];

test('expressions added as outputs give the table, the summary and the forms of quorvane-cli -e EXPR -e EXPR', async () => {
  await withPage(browser, async (page) => {
    for (const expressions of Outputs) {
      await generateOutputs(page, expressions);
      const expected = linesOfJson(cli([...expressionArgs(expressions), '--format', 'json']));
      assert.deepEqual(await shownLines(page, expected.length - 1), expected, expressions.join(', '));
      await answered(page);
      assert.equal(await page.textContent('#strip-form'), cli([...expressionArgs(expressions), '--sop']).trim());
      await assertCounts(page, cli([...expressionArgs(expressions), '--summary']));
    }
  }, Tall);
});

test('the outputs are kept in the address, so that a reload gives the same table', async () => {
  const expressions = ['a & b', 'a | c'];
  const expected = linesOfJson(cli([...expressionArgs(expressions), '--format', 'json']));
  await withPage(browser, async (page) => {
    await generateOutputs(page, expressions);
    await shownLines(page, expected.length - 1);
    const params = new URLSearchParams((await page.evaluate(() => location.hash)).slice(1));
    assert.deepEqual(params.getAll('e'), expressions);
    await page.reload();
    assert.deepEqual(await shownLines(page, expected.length - 1), expected);
    assert.deepEqual(await page.$$eval('#more-outputs input', (inputs) => inputs.map((input) => input.value)), ['a | c']);
    assert.equal(await page.inputValue('#expression'), 'a & b');
  }, Tall);
});

// Each output's message is the one its expression alone gets, with its place in it.
const Rejected = [
  [['a & b', 'a % b'], 1],
  [['a é b', 'c'], 0],
  [['p', 'q', 'r s'], 2],
  [['a -> b', 'b ∧ ∧ c'], 1],
];

test('a rejected output is named in its message, the one its expression alone gets, and the table is kept', async () => {
  await withPage(browser, async (page) => {
    for (const [expressions, rejected] of Rejected) {
      await removeOutputs(page);
      await page.fill('#expression', expressions[rejected]);
      await page.press('#expression', 'Enter');
      const alone = await problemText(page);
      await page.evaluate(() => { document.getElementById('problem').hidden = true; });
      await generateOutputs(page, ['a', 'b']);
      await shownLines(page, 4);
      await generateOutputs(page, expressions);
      assert.equal(await problemText(page), `Result${rejected + 1}: ${alone}`, expressions.join(', '));
      assert.equal(await page.getAttribute('#pane', 'aria-rowcount'), '5', 'the table of a and b stays');
      assert.equal(await page.$eval('#table-of', (line) => line.classList.contains('earlier')), true);
    }
  });
});

// A PLA file whose outputs have don't-cares: given as '-' and left to the type.
const Pla = '# two outputs\n.i 3\n.o 2\n.ilb a b c\n.ob f g\n.type fd\n1-- 1-\n01- -1\n001 -0\n.e\n';

test('a PLA file opened, or dropped, is the table of quorvane-cli --from FILE, with its don\'t-cares', async () => {
  const pla = file('two.pla', Pla);
  const expected = linesOfJson(cliOutput(['--from', join(folder, 'two.pla'), '--format', 'json']).toString('utf8'));
  assert.ok(expected.some((line) => line.includes('-')), 'the file has don\'t-cares');
  await withPage(browser, async (page) => {
    await page.setInputFiles('#open-file', pla);
    assert.deepEqual(await shownLines(page, expected.length - 1), expected);
    assert.equal(await page.textContent('#file-name'), 'File two.pla');
    await answered(page);
    assert.equal(await page.textContent('#strip-form'), cliOutput(['--from', join(folder, 'two.pla'), '--sop']).toString('utf8').trim());
    await assertCounts(page, cliOutput(['--from', join(folder, 'two.pla'), '--summary']).toString('utf8'));
  }, Tall);
  await withPage(browser, async (page) => {
    await drop(page, pla);
    assert.deepEqual(await shownLines(page, expected.length - 1), expected);
  }, Tall);
});

test('a function\'s table follows the view\'s order and values, as quorvane-cli --order and --symbols give it', async () => {
  const pla = file('wide.pla', '.i 4\n.o 2\n.ilb a b c d\n.ob f g\n1-0- 1-\n-11- -1\n0001 11\n.e\n');
  await withPage(browser, async (page) => {
    await page.setInputFiles('#open-file', pla);
    await shownLines(page, 16);
    await page.selectOption('#view-order', 'first-slowest');
    await page.selectOption('#view-symbols', '10');
    // The names are single letters, so the text format's lines are the pane's.
    const expected = cliOutput(['--from', join(folder, 'wide.pla'), '--order', 'first-slowest', '--symbols', '10']).toString('utf8').trimEnd().split('\n');
    await page.waitForFunction((second) => document.querySelector('#pane [aria-rowindex="3"]')?.textContent === second, expected[2]);
    assert.deepEqual(await shownLines(page, 16), expected);
  }, Tall);
});

test('Steps leaves a function\'s table as it is, and says that it has no steps', async () => {
  const expressions = ['a & b', 'a | c'];
  const expected = linesOfJson(cli([...expressionArgs(expressions), '--format', 'json']));
  await withPage(browser, async (page) => {
    await generateOutputs(page, expressions);
    await shownLines(page, 8);
    await page.click('#view-steps');
    await page.waitForFunction(() => document.getElementById('table-of').textContent.endsWith('this table has none'));
    assert.deepEqual(await shownLines(page, 8), expected);
    await page.click('#view-steps');
    await page.waitForFunction(() => !document.getElementById('table-of').textContent.includes('Steps'));
  }, Tall);
});

test('a table file\'s output columns are as many as asked for, as with --outputs', async () => {
  const csv = file('two.csv', 'a,b,f,g\n1,0,1,0\n0,-,0,1\n');
  await withPage(browser, async (page) => {
    await page.setInputFiles('#open-file', csv);
    const one = linesOfJson(cliOutput(['--from', join(folder, 'two.csv'), '--format', 'json']).toString('utf8'));
    assert.deepEqual(await shownLines(page, one.length - 1), one);
    await page.fill('#file-outputs', '2');
    await page.dispatchEvent('#file-outputs', 'change');
    const two = linesOfJson(cliOutput(['--from', join(folder, 'two.csv'), '--outputs', '2', '--format', 'json']).toString('utf8'));
    await page.waitForFunction((header) => document.querySelector('#pane .head')?.textContent === header, two[0]);
    assert.deepEqual(await shownLines(page, two.length - 1), two);
  }, Tall);
});

test('Copy gives a function\'s table in the formats as quorvane-cli writes them, in the view\'s symbols', async () => {
  const pla = file('two.pla', Pla);
  const expressions = ['a & b', 'a | c'];
  const cases = [
    [async (page) => page.setInputFiles('#open-file', pla), ['--from', join(folder, 'two.pla')]],
    [async (page) => generateOutputs(page, expressions), ['--notation', 'common', ...expressionArgs(expressions)]],
  ];
  for (const [open, args] of cases) {
    await withPage(browser, async (page) => {
      await open(page);
      await shownLines(page, 8);
      await page.selectOption('#view-symbols', '10');
      await page.waitForFunction(() => document.querySelector('#pane [aria-rowindex="2"]')?.textContent.startsWith('0'));
      for (const [command, format] of [['copy-text', 'text'], ['copy-tsv', 'tsv'], ['copy-markdown', 'markdown']]) {
        const count = await page.evaluate(() => window.copied.length);
        await page.click('#menu-file');
        await page.click(`[data-command="${command}"]`);
        await page.waitForFunction((before) => window.copied.length > before, count);
        const expected = cliOutput([...args, '--format', format, '--symbols', '10']).toString('utf8');
        assert.equal(await page.evaluate(() => window.copied.at(-1)), expected, `${args.join(' ')} ${format}`);
      }
    }, { init: recordClipboard });
  }
});

test('Save Output writes a file\'s table as quorvane-cli --from FILE -o writes it', async () => {
  const pla = file('two.pla', Pla);
  spawnSync(process.env.QUORVANE_CLI, ['--from', 'two.pla', '-o', 'two.txt'], { cwd: folder });
  await withPage(browser, async (page) => {
    await page.setInputFiles('#open-file', pla);
    await shownLines(page, 8);
    const { name, bytes } = await downloadOf(page, () => page.keyboard.press('Control+s'));
    assert.equal(name, 'Output1.txt');
    assert.ok(bytes.equals(readFileSync(join(folder, 'two.txt'))), bytes.toString('latin1'));
  }, { init: withoutPicker });
});

test('the Map view shows the map of each output, chosen by its name, with the groups of quorvane-cli --kmap --sop', async () => {
  const expressions = ['a & b', 'a | !c', 'b xor c'];
  const { outputs } = JSON.parse(cli([...expressionArgs(expressions), '--kmap', '--sop', '--format', 'json']));
  await withPage(browser, async (page) => {
    await generateOutputs(page, expressions);
    await shownLines(page, 8);
    await page.click('#view-map');
    await page.waitForSelector('#map-output:visible');
    assert.deepEqual(await page.$$eval('#map-output option', (options) => options.map((option) => option.textContent)), outputs.map(({ output }) => output));
    for (const [k, map] of outputs.entries()) {
      await page.selectOption('#map-output', String(k));
      const terms = map.groups.map((group) => group.term);
      await page.waitForFunction((expected) => [...document.querySelectorAll('.map-terms button')].map((term) => term.textContent).join('\n') === expected, terms.join('\n'));
      const cells = await page.$$eval('.kmap td', (tds) => tds.map((td) => [Number(td.dataset.row), td.textContent]));
      assert.deepEqual(cells.sort((x, y) => x[0] - y[0]), map.grid.flat(2).map((cell) => [cell.row, cell.value ? 'T' : 'F']).sort((x, y) => x[0] - y[0]), map.output);
    }
    assert.deepEqual(await accessibilityFaults(page), [], 'the map of an output');
  });
});

const Faulty = [
  ['bad.pla', '.i 2\n.o 1\n10 1\n1x 1\n'],
  ['bad.csv', 'a,b,f\n1,0,1\n1,2,0\n'],
  ['bad.json', '{"inputs": ["a"], "outputs": ["f"], "rows": [[true, true], [true, false]]}\n'],
  ['bad.tsv', 'a\tf\n1\t1\t0\n'],
];

test('a file in error shows quorvane-cli\'s message, FILE:LINE: message, under the field', async () => {
  await withPage(browser, async (page) => {
    for (const [name, text] of Faulty) {
      await page.setInputFiles('#open-file', file(name, text));
      await page.waitForFunction((fileName) => document.getElementById('problem').textContent.startsWith(fileName), name);
      assert.equal(await problemText(page), cliError(name), name);
    }
    await page.setInputFiles('#open-file', { name: 'notes.md', mimeType: 'text/plain', buffer: Buffer.from('a,b\n') });
    await page.waitForFunction(() => document.getElementById('problem').textContent.startsWith('cannot tell'));
  });
});

test('axe-core finds nothing with outputs added, a file\'s table and a file\'s message', async () => {
  await withPage(browser, async (page) => {
    await generateOutputs(page, ['a & b', 'a | c']);
    await shownLines(page, 8);
    await answered(page);
    assert.deepEqual(await accessibilityFaults(page), [], 'outputs added');
    await screenshot(page, 'outputs');
    await page.setInputFiles('#open-file', file('two.pla', Pla));
    await page.waitForSelector('#file-of:not([hidden])');
    await answered(page);
    assert.deepEqual(await accessibilityFaults(page), [], 'a file\'s table');
    await screenshot(page, 'file');
    await page.setInputFiles('#open-file', file('bad.pla', Faulty[0][1]));
    await problemText(page);
    assert.deepEqual(await accessibilityFaults(page), [], 'a file\'s message');
    await screenshot(page, 'file-message');
  });
});
