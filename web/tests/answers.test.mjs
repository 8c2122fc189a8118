// The Answers dialog: every answer's text, for a table of expressions and
// questions, byte for byte what quorvane-cli prints to standard output for the
// same question; rejected expressions and which of two it was; a form cut to
// its first megabyte; the keyboard alone.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import {
  AllVariables, closeBrowser, closed, focusedId, messageText, openBrowser, problemText, screenshot, withPage,
} from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

const cli = process.env.QUORVANE_CLI;

// quorvane-cli's standard output and standard error for a question, whatever
// its exit status (4 for not equivalent, 1 for a rejected expression).
function cliAnswer(option, expression, other) {
  const args = other === undefined ? [option, '--', expression] : [option, other, '--', expression];
  const run = spawnSync(cli, args, { maxBuffer: 1 << 30 });
  return { stdout: run.stdout.toString('latin1'), stderr: run.stderr.toString('latin1'), status: run.status };
}

const Options = { summary: '--summary', equivalent: '--equivalent', sop: '--sop', pos: '--pos' };

const parity = (letters) => letters.join(' ^ ');
const Twelve = AllVariables.slice(0, 12);

const Expressions = [
  'T', 'F', '!T', 'a', '!a', 'a and b', 'a or b', 'a xor b', 'a implies b implies c', 'p = q = r',
  '(a | b) & (c | !d)', 'a & b | !a & c | b & !c & d', parity(AllVariables.slice(0, 4)),
  parity(Twelve), [0, 2, 4, 6, 8, 10].map((i) => `(${Twelve[i]} | !${Twelve[i + 1]})`).join(' & '),
];

const Comparisons = [
  ['!a | b', 'a implies b'], ['b', 'a > b'], ['T', 'a | !a'], ['F', 'a & !a'], ['a', 'T'], ['a', 'b'],
  ['a & b', 'b & a & c'], ['a xor b', '(a | b) & !(a & b)'], [parity(Twelve), parity([...Twelve].reverse())],
  [parity(Twelve), `${parity(Twelve)} | a & b & c & d & e & g & h & i & j & k & l & m`],
];

async function typeExpression(page, expression) {
  await page.fill('#expression', expression);
  await page.focus('#expression');
}

// Sets the open dialog's question (and the other expression), answers, and
// gives the answer's text.
async function answered(page, question, other = '') {
  await page.selectOption('#answers-question', question);
  if (question === 'equivalent') await page.fill('#answers-other', other);
  await page.click('#answers .ok');
  await page.waitForFunction(() => document.getElementById('answers-text').textContent !== '');
  return page.textContent('#answers-text');
}

test('every answer is what quorvane-cli prints for the same question', async () => {
  await withPage(browser, async (page) => {
    for (const expression of Expressions) {
      await typeExpression(page, expression);
      await page.keyboard.press('F2');
      await page.waitForSelector('#answers[open]');
      assert.equal(await page.textContent('#answers-expression'), expression);
      for (const question of ['summary', 'sop', 'pos']) {
        assert.equal(await answered(page, question), cliAnswer(Options[question], expression).stdout, `${question} ${expression}`);
        assert.equal(await page.isHidden('#answers-note'), true);
      }
      await page.keyboard.press('Escape');
      await closed(page, 'answers');
    }
    for (const [expression, other] of Comparisons) {
      await typeExpression(page, expression);
      await page.click('#menu-answers');
      await page.click('[data-command="equivalent"]');
      await page.waitForSelector('#answers[open]');
      const expected = cliAnswer('--equivalent', expression, other);
      assert.ok([0, 4].includes(expected.status));
      assert.equal(await answered(page, 'equivalent', other), expected.stdout, `${expression} against ${other}`);
      await page.keyboard.press('Escape');
      await closed(page, 'answers');
    }
    await screenshot(page, 'answers');
  });
});

test('a rejected expression gets the table\'s message, and for a comparison which one it was', async () => {
  const Cases = [
    // [question, expression, other, the second line of the message]
    ['summary', 'a & (b', '', null],
    ['sop', 'a # b', '', null],
    ['pos', 'a b', '', null],
    ['equivalent', 'a & (b', 'b', '(the main expression)'],
    ['equivalent', 'a', 'b & (c', '(the other expression)'],
    ['equivalent', 'a | ', 'b #', '(the main expression)'],
    ['equivalent', 'a', 'a | <b>', '(the other expression)'],
  ];
  await withPage(browser, async (page) => {
    for (const [question, expression, other, side] of Cases) {
      const expected = cliAnswer(Options[question], expression, question === 'equivalent' ? other : undefined);
      assert.equal(expected.status, 1);
      const first = expected.stderr.split('\n')[0].replace(/^quorvane-cli: /, '');
      await typeExpression(page, expression);
      await page.click('#menu-answers');
      await page.click(`[data-command="${question}"]`);
      await page.waitForSelector('#answers[open]');
      if (question === 'equivalent') {
        await page.fill('#answers-other', other);
        await page.keyboard.press('Enter');
      }
      assert.equal(await messageText(page), side ? `${first}\n${side}` : first, `${question} ${expression} ${other}`);
      await page.click('#message .ok');
      await closed(page, 'message');
      assert.equal(await page.$eval('#answers', (dialog) => dialog.open), true);
      assert.equal(await page.textContent('#answers-text'), '');
      assert.equal(await page.$$eval('#answers-expression *, #answers-text *', (nodes) => nodes.length), 0);
      await page.keyboard.press('Escape');
      await closed(page, 'answers');
    }
    // The character named whole, as Generate names it (with its place there).
    await typeExpression(page, 'a ∀ b');
    await page.keyboard.press('Enter');
    assert.equal(await problemText(page), 'Invalid character: ∀ at 3');
    await typeExpression(page, 'a');
    await page.click('#menu-answers');
    await page.click('[data-command="equivalent"]');
    await page.fill('#answers-other', 'a ∀ b');
    await page.keyboard.press('Enter');
    assert.equal(await messageText(page), 'Invalid character: ∀\n(the other expression)');
    await page.click('#message .ok');
    await closed(page, 'message');
    await page.keyboard.press('Escape');
    await closed(page, 'answers');
    // An empty field is said to be empty, whatever the question.
    for (const text of ['', '   ']) {
      await typeExpression(page, text);
      await page.keyboard.press('F2');
      assert.equal(await messageText(page), 'Type an expression first, such as a and b.');
      await page.click('#message .ok');
      await closed(page, 'message');
      assert.equal(await page.$eval('#answers', (dialog) => dialog.open), false);
    }
  });
});

test('a form longer than a megabyte shows its first megabyte and says how much is left out', async () => {
  const expression = parity(AllVariables.slice(0, 16));
  const whole = cliAnswer('--sop', expression).stdout;
  const kept = 1 << 20;
  assert.ok(whole.length > kept);
  await withPage(browser, async (page) => {
    await typeExpression(page, expression);
    await page.click('#menu-answers');
    await page.click('[data-command="sop"]');
    await page.waitForFunction(() => document.getElementById('answers-text').textContent !== '', null, { timeout: 120000 });
    assert.equal(await page.textContent('#answers-text'), whole.slice(0, kept));
    assert.equal(await page.isVisible('#answers-note'), true);
    assert.match(await page.textContent('#answers-note'), new RegExp(`^${(whole.length - kept).toLocaleString('en')} more characters`));
  });
});

test('a question asked as the dialog closes on a long one is answered: closing stops only the question before', async () => {
  await withPage(browser, async (page) => {
    await typeExpression(page, parity(AllVariables.slice(0, 23)));
    await page.click('#menu-answers');
    await page.click('[data-command="sop"]');
    await page.waitForSelector('#answers-working:not([hidden])');
    // Close and F2 in one task, so that the dialog's close event comes after the second question.
    await page.evaluate(() => {
      document.querySelector('#answers .cancel').click();
      document.getElementById('expression').value = 'a and b';
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'F2', bubbles: true }));
    });
    await page.waitForFunction(() => document.getElementById('answers-text').textContent !== '');
    assert.equal(await page.textContent('#answers-text'), cliAnswer('--summary', 'a and b').stdout);
  });
});

test('keyboard only: Alt+A and F2 open the answers, Tab goes through them, Escape gives the focus back', async () => {
  await withPage(browser, async (page) => {
    await page.keyboard.type('a implies b');
    await page.keyboard.press('F2');
    await page.waitForSelector('#answers[open]');
    assert.equal(await focusedId(page), 'answers-question');
    await page.waitForFunction(() => document.getElementById('answers-text').textContent !== '');
    assert.equal(await page.textContent('#answers-text'), cliAnswer('--summary', 'a implies b').stdout);
    assert.equal(await page.isDisabled('#answers-other'), true);
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), 'answers-text');
    await page.keyboard.press('Escape');
    await closed(page, 'answers');
    assert.equal(await focusedId(page), 'expression');

    await page.keyboard.press('Alt+a');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#answers[open]');
    assert.equal(await focusedId(page), 'answers-other');
    await page.keyboard.type('!a | b');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('answers-text').textContent !== '');
    assert.equal(await page.textContent('#answers-text'), 'equivalent\n');
    await page.focus('#answers-question');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.inputValue('#answers-question'), 'sop');
    assert.equal(await page.textContent('#answers-text'), '');
    for (const id of ['answers-text', 'ok']) {
      await page.keyboard.press('Tab');
      assert.equal(await focusedId(page), id);
    }
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('answers-text').textContent !== '');
    assert.equal(await page.textContent('#answers-text'), cliAnswer('--sop', 'a implies b').stdout);
    await page.keyboard.press('Escape');
    await closed(page, 'answers');
    assert.equal(await focusedId(page), 'expression');
  });
});
