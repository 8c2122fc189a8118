// The page: the field, Generate and Enter, the table in the pane, every
// message under the field with its place, what it does to the pane, the
// common notations, the help, and a page that asks for nothing, opened from
// disk or served.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';
import {
  cliTable, closeBrowser, closed, focusedId, generate, markedEarlier, messageText, openBrowser, pagePath, paneRows,
  problemText, screenshot, withPage,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

const helpSource = new URL('../../resources/help/quorvane-help.txt', import.meta.url);

// Every row in view must be the line of quorvane-cli's table with its number.
async function assertRowsOfCore(page, expression) {
  const lines = cliTable(expression).toString('latin1').split('\r\n');
  const rows = await paneRows(page);
  assert.ok(rows.length > 0, `no rows for ${expression}`);
  for (const [line, text] of rows) assert.equal(text, lines[line - 1], `${expression}, line ${line}`);
  return rows;
}

const saveDisabled = (page) => page.getAttribute('[data-command="save"]', 'aria-disabled');

test('opens with the focus in the field, an empty pane and Save Output greyed', async () => {
  await withPage(browser, async (page) => {
    assert.equal(await page.title(), 'Quorvane');
    assert.equal(await focusedId(page), 'expression');
    assert.equal(await page.getAttribute('#expression', 'maxlength'), null, 'nothing typed or pasted is cut');
    assert.deepEqual(await paneRows(page), []);
    assert.equal(await page.isVisible('#pane-empty'), true);
    assert.equal(await page.isVisible('#problem'), false);
    assert.equal(await saveDisabled(page), 'true');
    await screenshot(page, 'empty');
  });
});

test('Enter in the field shows the table that the core makes', async () => {
  const expressions = ['a and b', 'a implies b implies c', 'b|a', '[&a', 'a&t', 'a', '!(p | q) => r', 'aORb', 'a xor b <=> c & d & e & g & h & i'];
  await withPage(browser, async (page) => {
    for (const expression of expressions) {
      await generate(page, expression);
      await page.waitForFunction(() => document.querySelector('#pane [role="row"]'));
      await assertRowsOfCore(page, expression);
      assert.equal(await saveDisabled(page), 'false');
      assert.equal(await focusedId(page), 'expression');
    }
    await generate(page, 'a implies b implies c');
    await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 9);
    await screenshot(page, 'window-with-table');
  });
});

test('Generate does what Enter does', async () => {
  await withPage(browser, async (page) => {
    await page.fill('#expression', 'a and b');
    await page.click('#generate');
    await page.waitForFunction(() => document.querySelector('#pane [role="row"]'));
    const rows = await assertRowsOfCore(page, 'a and b');
    assert.equal(rows.length, 5);
  });
});

test('the table is a grid a screen reader can read', async () => {
  await withPage(browser, async (page) => {
    await generate(page, 'a and b');
    await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 5);
    const grid = await page.$eval('#pane', (pane) => ({
      role: pane.getAttribute('role'),
      label: pane.getAttribute('aria-label'),
      rows: pane.getAttribute('aria-rowcount'),
      columns: pane.getAttribute('aria-colcount'),
      headers: [...pane.querySelectorAll('[role="columnheader"]')].map((cell) => cell.textContent),
      cells: [...pane.querySelectorAll('[aria-rowindex="5"] [role="gridcell"]')].map((cell) => cell.textContent),
      label5: pane.querySelector('[aria-rowindex="5"]').getAttribute('aria-label'),
    }));
    assert.deepEqual(grid, {
      role: 'grid',
      label: 'Truth table',
      rows: '5',
      columns: '3',
      headers: ['A', 'B', 'Result'],
      cells: ['T', 'T', 'T'],
      label5: 'A T, B T, Result T',
    });
  });
});

// Sets the field's text as a paste does, whatever it holds, and presses Enter.
async function enter(page, text) {
  await page.$eval('#expression', (field, value) => {
    field.value = value;
    field.focus();
  }, text);
  await page.keyboard.press('Enter');
}

// The text underlined in the field, or null.
const underlined = (page) => page.$eval('.field-marks', (marks) => marks.querySelector('mark')?.textContent ?? null);

// After a table of a and b: the message, whether the pane keeps that table
// (marked as the earlier expression's) or is emptied, and what is underlined:
// the core's place of the message, in the text as typed.
const rejected = [
  ['a%b', 'Invalid character: % at 2', 'kept', '%'],
  ['a < b', 'Invalid character: < at 3', 'kept', '<'],
  ['a 2', 'Invalid character: 2 at 3', 'kept', '2'],
  ['a é b', 'Invalid character: é at 3', 'kept', 'é'],
  ['ab ∀ c', 'Invalid character: ∀ at 4', 'kept', '∀'],
  ['a & 😀', 'Invalid character: 😀 at 5', 'kept', '😀'],
  ['<img src=x onerror=alert(1)>', 'Invalid character: < at 1', 'kept', '<'],
  ['a\tb', 'Invalid character: U+0009 at 2', 'kept', '\t'],
  ['a\u0000 $ & b', 'Invalid character: U+0000 at 2', 'kept', '\u0000'],
  ['a b\u200b', 'Invalid character: U+200B at 4', 'kept', '\u200b'],
  ['a \u202e& b', 'Invalid character: U+202E at 3', 'kept', '\u202e'],
  ['a\u00a0& b', 'Invalid character: U+00A0 at 2', 'kept', '\u00a0'],
  ['😀 a\u2028', 'Invalid character: U+2028 at 4', 'kept', '\u2028'],
  ['a b', 'All variables must be seperated by an operator.', 'emptied', 'a b'],
  ['a)', 'All brackets must be opened.', 'emptied', ')'],
  ['a & ()', 'All brackets must contain an expression.', 'emptied', '()'],
  ['a(b)', 'All brackets must contain an expression.', 'emptied', '('],
  ['(a', 'All brackets must be closed.', 'emptied', '('],
  ['! & a', 'Not must be followed by an expression.', 'emptied', '!'],
  ['not not a', 'Not must be followed by an expression.', 'emptied', 'not'],
  ['a &', 'All binary operators must have a right operand.', 'emptied', '&'],
  ['a == b', 'All binary operators must have a right operand.', 'emptied', '='],
  ['& a', 'All binary operators must have a left operand.', 'emptied', '&'],
  // Read through a notation, the place is still the typed text's.
  ['a -> (b', 'All brackets must be closed.', 'emptied', '('],
  ['x && (y ->)', 'All binary operators must have a right operand.', 'emptied', '->'],
];

test('every message under the field, its place underlined, the table kept as the earlier one\'s or emptied', async () => {
  await withPage(browser, async (page) => {
    for (const [expression, message, outcome, place] of rejected) {
      await generate(page, 'a and b');
      await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 5);
      assert.equal(await markedEarlier(page), false);
      assert.equal(await page.isVisible('#problem'), false);
      const before = await paneRows(page);
      await enter(page, expression);
      assert.equal(await problemText(page), message, JSON.stringify(expression));
      assert.equal(await page.getAttribute('#problem', 'role'), 'alert');
      assert.equal(await page.getAttribute('#expression', 'aria-invalid'), 'true');
      assert.equal(await underlined(page), place, JSON.stringify(expression));
      assert.equal(await focusedId(page), 'expression', 'the focus stays in the field');
      assert.equal(await page.inputValue('#expression'), expression, 'the text stays as typed');
      if (expression === 'a%b') await screenshot(page, 'message');
      assert.deepEqual(await paneRows(page), outcome === 'kept' ? before : [], expression);
      if (outcome === 'kept') {
        assert.equal(await markedEarlier(page), true);
        assert.match(await page.textContent('#table-of'), /^Still the table of the earlier expression a and b/);
      }
      assert.equal(await saveDisabled(page), outcome === 'kept' ? 'false' : 'true');
      assert.equal(await page.$$eval('img, script:not([type])', (found) => found.length), 0);
    }
    // Typing again takes the underline away; a table takes the message away.
    await page.keyboard.type('x');
    assert.equal(await underlined(page), null);
    await generate(page, 'a or b');
    await page.waitForSelector('#problem', { state: 'hidden' });
    assert.equal(await page.getAttribute('#expression', 'aria-invalid'), 'false');
  });
});

test('a text without variables, and an empty field, say so and keep the table', async () => {
  const NoVariables = 'There is no table: the expression has no variables (a table needs a letter other than T and F, or [).';
  const cases = [
    ['T&F', NoVariables], ['!', NoVariables], ['()', NoVariables], ['not t', NoVariables], ['1 | 0', NoVariables],
    ['', 'Type an expression first, such as a and b.'], ['   ', 'Type an expression first, such as a and b.'],
  ];
  await withPage(browser, async (page) => {
    for (const [expression, message] of cases) {
      await generate(page, 'a');
      await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 3);
      const before = await paneRows(page);
      await enter(page, expression);
      assert.equal(await problemText(page), message, JSON.stringify(expression));
      assert.deepEqual(await paneRows(page), before, expression);
      assert.equal(await markedEarlier(page), true, expression);
    }
  });
});

test('a text over 1000 characters is kept whole and said to be too long, with its count', async () => {
  await withPage(browser, async (page) => {
    await page.focus('#expression');
    await page.keyboard.insertText('a&'.repeat(600));
    assert.equal((await page.inputValue('#expression')).length, 1200);
    await page.keyboard.press('Enter');
    assert.equal(await problemText(page), 'The expression has 1,200 characters; at most 1,000 are read. Nothing was cut: shorten it.');
    assert.equal(await underlined(page), 'a&'.repeat(100));
    assert.deepEqual(await paneRows(page), []);
    await enter(page, `${'a|'.repeat(499)}b`);
    await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 5);
  });
});

// Each typed with a common notation, and in Quorvane's own words.
const Notations = [
  ['a -> b', 'a implies b'], ['a → b', 'a implies b'], ['a ⇒ b', 'a implies b'], ['a ⊃ b', 'a implies b'],
  ['a <-> b', 'a = b'], ['a ↔ b', 'a = b'], ['a ⇔ b', 'a = b'], ['a ≡ b', 'a = b'],
  ['a ∧ b', 'a & b'], ['a · b', 'a & b'], ['a * b', 'a & b'], ['a && b', 'a & b'],
  ['a ∨ b', 'a | b'], ['a + b', 'a | b'], ['a || b', 'a | b'],
  ['¬a', '!a'], ['~a', '!a'], ['a ⊕ b', 'a ^ b'], ['a & 1', 'a & T'], ['a | 0', 'a | F'],
];

test('common notations are read as Quorvane\'s own words and shown as what they were read as', async () => {
  await withPage(browser, async (page) => {
    for (const [typed, ownWords] of Notations) {
      await generate(page, typed);
      await page.waitForFunction(() => document.querySelector('#pane [role="row"]'));
      const lines = cliTable(ownWords).toString('latin1').split('\r\n');
      const rows = await paneRows(page);
      assert.equal(rows.length, lines.length, typed);
      for (const [line, text] of rows) assert.equal(text, lines[line - 1], `${typed}, line ${line}`);
      assert.match(await page.textContent('#read-as'), /^Read as /, typed);
      assert.equal(await page.isVisible('#problem'), false, typed);
    }
    await generate(page, '~(p + q) -> r');
    await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 9);
    assert.equal(await page.textContent('#read-as'), 'Read as !(p | q) > r');
    await generate(page, 'a and b');
    await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 5);
    assert.equal(await page.isVisible('#read-as'), false, 'the core\'s own words are shown once');
    // A character no notation reads keeps its place in the text as typed.
    await generate(page, 'a → b ∀ c');
    assert.equal(await problemText(page), 'Invalid character: ∀ at 7');
    assert.equal(await underlined(page), '∀');
  });
});

// Each topic's title and context, and each of its lines shown as it stands
// and each example with its outcome.
function helpSourceTopics() {
  const topics = [];
  for (const line of readFileSync(helpSource, 'utf8').split('\n')) {
    if (line.startsWith('topic: ')) topics.push({ title: line.slice(7), context: 0, fixed: [] });
    const context = /^context: \S+ (\d+)$/.exec(line);
    if (context) topics.at(-1).context = Number(context[1]);
    if (line.startsWith('| ')) topics.at(-1).fixed.push(line.slice(2));
    const example = /^example: (.*) yields (.*)$/.exec(line);
    if (example) topics.at(-1).fixed.push(...example.slice(1));
  }
  return topics;
}

// The page's help leaves out the terminal front end's topic, and has the page's keys.
const KeysContext = 4;
const TerminalContext = 5;

test('F1 and Help > Logic Operators open the help made from the help source, with the page\'s keys', async () => {
  const topics = helpSourceTopics().filter(({ context }) => context !== TerminalContext);
  await withPage(browser, async (page) => {
    for (const open of [() => page.keyboard.press('F1'), async () => {
      await page.click('#menu-help');
      await page.click('[data-command="help"]');
    }]) {
      await page.focus('#expression');
      await open();
      await page.waitForSelector('#help[open]');
      const help = await page.$eval('#help', (dialog) => ({
        title: dialog.querySelector('#help-title').textContent,
        headings: [...dialog.querySelectorAll('h3')].map((heading) => heading.textContent),
        fixed: [...dialog.querySelectorAll('pre')].map((pre) => pre.textContent).join('\n'),
        text: dialog.querySelector('.help-text').textContent,
        top: dialog.querySelector('.help-text').scrollTop,
      }));
      assert.equal(help.title, 'Quorvane Help');
      assert.deepEqual(help.headings, topics.map(({ title }) => title));
      assert.equal(help.headings[0], 'Logic operators', 'help context 1 is the first topic');
      assert.equal(help.top, 0);
      for (const { context, fixed } of topics) {
        if (context !== KeysContext) for (const text of fixed) assert.ok(help.fixed.includes(text), text);
      }
      for (const key of ['F1', 'F2', 'F10', 'Ctrl+S', 'Ctrl+E', 'Ctrl+P', 'Alt+F', 'Alt+A', 'Alt+H', 'Alt+G']) {
        assert.ok(help.fixed.includes(key), key);
      }
      assert.ok(!/quorvane-cli|--summary/.test(help.text), 'nothing of the terminal front end');
      assert.equal(await focusedId(page), 'help-text', 'the help\'s text takes the focus, to scroll by keys');
      await screenshot(page, 'help');
      await page.keyboard.press('Escape');
      await closed(page, 'help');
      assert.equal(await focusedId(page), 'expression');
    }
  });
});

test('Help > About tells what the page is', async () => {
  await withPage(browser, async (page) => {
    await page.click('#menu-help');
    await page.click('[data-command="about"]');
    assert.match(await messageText(page), /^Quorvane 1\.0 is freeware/);
    assert.equal(await page.getAttribute('#message', 'role'), 'dialog');
    await page.click('#message .ok');
    await closed(page, 'message');
  });
});

test('served over HTTP, the page works and asks for nothing but itself', async () => {
  const page = readFileSync(pagePath);
  const served = [];
  const server = createServer((request, response) => {
    served.push(request.url);
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(page);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/quorvane.html`;
  try {
    await withPage(
      browser,
      async (page) => {
        await generate(page, 'a implies b implies c');
        await page.waitForFunction(() => document.querySelectorAll('#pane [role="row"]').length === 9);
        await assertRowsOfCore(page, 'a implies b implies c');
      },
      { url },
    );
  } finally {
    server.close();
  }
  assert.deepEqual(served, ['/quorvane.html']);
});
