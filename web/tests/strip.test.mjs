// The answers strip: for each new table its kind, its counts and its
// minimal sum of products, with the product of sums a click away, and the
// comparison with a second expression, each what quorvane-cli answers; the questions run in a worker, so that while a long
// one is computed the page's own thread runs no task of 50 ms or more (the
// Long Tasks API's measure), and Cancel stops it.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { AllVariables, cliOutput, closeBrowser, generate, openBrowser, withPage } from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

const cli = (args) => cliOutput(['--notation', 'common', ...args]).toString('utf8');

function summaryOf(expression) {
  return Object.fromEntries(cli(['--summary', '--', expression]).trim().split('\n').map((line) => line.split(': ')));
}

const Expressions = ['a implies b implies c', 'a | !a', 'a & !a', 'a xor b xor c', '(a + b) * ~(c -> d)', AllVariables.slice(0, 12).join(' & ')];

const formShown = (page) => page.waitForFunction(() => document.getElementById('strip-working').hidden && document.getElementById('strip-form').textContent !== '');

test('the strip gives the kind, the counts and the minimal forms that quorvane-cli gives', async () => {
  await withPage(browser, async (page) => {
    for (const expression of Expressions) {
      await generate(page, expression);
      await formShown(page);
      const summary = summaryOf(expression);
      const count = (name) => Number(summary[name]).toLocaleString('en');
      assert.equal(await page.textContent('#strip-kind'), summary.kind, expression);
      assert.equal(await page.textContent('#strip-counts'), `${count('true')} true, ${count('false')} false of ${count('rows')} rows`);
      assert.equal(await page.textContent('#strip-form-label'), 'Minimal sum of products');
      assert.equal(await page.textContent('#strip-form'), cli(['--sop', '--', expression]).trim(), expression);
      await page.click('#strip-other');
      await formShown(page);
      assert.equal(await page.textContent('#strip-form-label'), 'Minimal product of sums');
      assert.equal(await page.textContent('#strip-form'), cli(['--pos', '--', expression]).trim(), expression);
      assert.equal(await page.textContent('#strip-other'), 'Sum of products');
    }
  });
});

test('a long form shows its first terms and says how much more there is', async () => {
  const expression = AllVariables.slice(0, 12).join(' ^ ');
  const whole = cli(['--sop', '--', expression]).trim();
  await withPage(browser, async (page) => {
    await generate(page, expression);
    await formShown(page);
    const shown = await page.textContent('#strip-form');
    const [, first, left] = /^(.*) … \(([\d,]+) more characters: Answers > Sum of Products\)$/.exec(shown);
    assert.ok(first.length <= 400 && whole.startsWith(`${first} |`), 'whole terms from the start');
    assert.equal(Number(left.replaceAll(',', '')), whole.length - first.length);
  });
});

test('a second expression is compared with the table\'s: equivalent, or the first row where they differ', async () => {
  const Comparisons = [
    ['a -> b', '~a + b'], ['a -> b', 'b'], ['a xor b', '(a | b) & !(a & b)'], ['a & b', 'b & a & c'], ['p', 'q'],
  ];
  await withPage(browser, async (page) => {
    for (const [expression, other] of Comparisons) {
      await generate(page, expression);
      await formShown(page);
      await page.fill('#compare', other);
      await page.press('#compare', 'Enter');
      await page.waitForFunction(() => document.getElementById('compare-verdict').textContent !== '');
      const compared = spawnSync(process.env.QUORVANE_CLI, ['--notation', 'common', '--equivalent', other, '--', expression]);
      const [verdict, difference] = compared.stdout.toString('utf8').trim().split('\n');
      const shown = await page.textContent('#compare-verdict');
      if (verdict === 'equivalent') {
        assert.equal(shown, 'Equivalent: the two have the same table.', `${expression} against ${other}`);
      } else {
        const [, row, mine, theirs] = /^(.*): (\S+) against (\S+)$/.exec(difference);
        assert.equal(shown, `Not equivalent: first at ${row}, where this expression is ${mine} and the other ${theirs}.`);
      }
      assert.match(await page.evaluate(() => location.hash), /&vs=/, 'the address keeps the second expression');
    }
    await page.fill('#compare', 'b & (');
    await page.press('#compare', 'Enter');
    await page.waitForFunction(() => document.getElementById('compare-verdict').textContent.startsWith('The other'));
    assert.equal(await page.textContent('#compare-verdict'), 'The other expression: All brackets must be closed.');
    // A new table is compared with the same second expression.
    await page.fill('#compare', 'a | b');
    await generate(page, 'b | a');
    await page.waitForFunction(() => document.getElementById('compare-verdict').textContent.startsWith('Equivalent'));
  });
});

// For init: every long task of the page's thread, as the Long Tasks API reports it.
function recordLongTasks() {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.longTasks.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
}

// The sum of products of a parity of 23 variables has 4,194,304 terms: seconds of work.
const Long = AllVariables.slice(0, 23).join(' ^ ');

// A task of 120 ms on the page's thread is seen, so that seeing none means none.
async function assertLongTasksSeen(page) {
  await page.evaluate(() => new Promise((resolve) => {
    setTimeout(() => {
      const end = performance.now() + 120;
      while (performance.now() < end);
      resolve();
    });
  }));
  await page.waitForFunction(() => window.longTasks.some(({ duration }) => duration >= 100));
}

test('a long minimisation leaves the page free, shows that it works, and Cancel stops it', async () => {
  await withPage(browser, async (page) => {
    await assertLongTasksSeen(page);
    await generate(page, Long);
    await page.waitForFunction(() => document.getElementById('strip-working-text').textContent.startsWith('Minimising'));
    const started = await page.evaluate(() => performance.now());
    // The page meanwhile: typing, scrolling the table, opening the help.
    await page.focus('#pane');
    for (let i = 0; i < 20; ++i) await page.keyboard.press('PageDown');
    await page.keyboard.press('F1');
    await page.waitForSelector('#help[open]');
    await page.keyboard.press('Escape');
    await page.focus('#expression');
    await page.keyboard.type(' ');
    await page.waitForFunction(() => /Minimising… [2-9] s/.test(document.getElementById('strip-working-text').textContent));
    const { stillWorking, tasks } = await page.evaluate((since) => ({
      stillWorking: !document.getElementById('strip-working').hidden,
      tasks: window.longTasks.filter(({ start }) => start >= since),
    }), started);
    assert.equal(stillWorking, true, 'the question was still being computed');
    assert.deepEqual(tasks, [], 'no task of 50 ms or more on the page\'s thread');
    console.log(`long tasks while a question of 2 s was computed: ${tasks.length}`);

    await page.click('#strip-cancel');
    assert.equal(await page.textContent('#strip-form'), 'Cancelled.');
    assert.equal(await page.isHidden('#strip-cancel'), true);
    assert.equal(await page.isHidden('#strip-working'), true);
    // The next table's answers come from a fresh worker.
    await generate(page, 'a & b');
    await formShown(page);
    assert.equal(await page.textContent('#strip-form'), 'A&B');
  }, { init: recordLongTasks });
});

// A function of 10 inputs true on about 90% of its rows, from a fixed seed: its
// exact minimal sum of products is a search of many seconds.
function densePla() {
  let seed = 20261225;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const rows = [];
  for (let row = 0; row < 1024; ++row) {
    const bits = [...Array(10).keys()].map((k) => (row >> (9 - k)) & 1).join('');
    rows.push(`${bits} ${random() < 0.9 ? 1 : 0}`);
  }
  return `.i 10\n.o 1\n.type fr\n${rows.join('\n')}\n.e\n`;
}

test('a dense minimisation of 10 inputs, from a file, leaves the page free and Cancel stops it', async () => {
  await withPage(browser, async (page) => {
    await assertLongTasksSeen(page);
    await page.setInputFiles('#open-file', { name: 'dense.pla', mimeType: 'text/plain', buffer: Buffer.from(densePla()) });
    await page.waitForFunction(() => document.getElementById('strip-working-text').textContent.startsWith('Minimising'));
    const started = await page.evaluate(() => performance.now());
    await page.focus('#pane');
    for (let i = 0; i < 10; ++i) await page.keyboard.press('PageDown');
    await page.waitForFunction(() => /Minimising… [2-9] s/.test(document.getElementById('strip-working-text').textContent));
    const { stillWorking, tasks } = await page.evaluate((since) => ({
      stillWorking: !document.getElementById('strip-working').hidden,
      tasks: window.longTasks.filter(({ start }) => start >= since),
    }), started);
    assert.equal(stillWorking, true, 'the minimisation was still being computed');
    assert.deepEqual(tasks, [], 'no task of 50 ms or more on the page\'s thread');
    await page.click('#strip-cancel');
    assert.equal(await page.textContent('#strip-form'), 'Cancelled.');
  }, { init: recordLongTasks });
});

test('the Answers dialog asks in the worker too: the page stays free, and Close stops the question', async () => {
  await withPage(browser, async (page) => {
    await assertLongTasksSeen(page);
    await page.fill('#expression', Long);
    await page.click('#menu-answers');
    await page.click('[data-command="sop"]');
    await page.waitForSelector('#answers-working:not([hidden])');
    const started = await page.evaluate(() => performance.now());
    await page.waitForTimeout(1500);
    assert.equal(await page.isVisible('#answers-working'), true, 'still being computed');
    assert.deepEqual(await page.evaluate((since) => window.longTasks.filter(({ start }) => start >= since), started), []);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#answers', { state: 'hidden' });
    await page.fill('#expression', 'a | b');
    await page.keyboard.press('F2');
    await page.waitForFunction(() => document.getElementById('answers-text').textContent !== '');
    assert.equal(await page.textContent('#answers-text'), cli(['--summary', '--', 'a | b']));
  }, { init: recordLongTasks });
});
