// How long a file takes from being chosen in File > Open to its table's
// first rows in the document, for PLA files of 6, 16 and 25 inputs with two
// outputs and don't-cares (make bench-web; not part of make test: timings
// vary by machine). The reader's time grows with the words of 64 rows that
// the cubes cover; the pane then computes only what it shows.

import { launch, withPage } from '../tests/harness.mjs';

const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];
const sizes = [6, 16, 25];
const Rounds = 9;

// Cubes over every input: half the rows ON for f, a quarter don't-care for g.
function plaOf(inputs) {
  const cube = (first, rest) => first + rest.repeat(inputs - first.length);
  return [`.i ${inputs}`, '.o 2', '.type fd', `${cube('1', '-')} 1-`, `${cube('01', '-')} -1`, `${cube('00', '-')} 0-`, '.e', ''].join('\n');
}

const browser = await launch();
try {
  await withPage(browser, async (page) => {
    await page.evaluate(() => {
      window.timing = {};
      // expected: the lines of the table of the file chosen next.
      document.getElementById('open-file').addEventListener('change', () => {
        window.timing = { chosen: performance.now(), expected: window.expected };
      }, true);
      new MutationObserver(() => {
        const timing = window.timing;
        if (timing.rows || !timing.chosen || document.getElementById('pane').getAttribute('aria-rowcount') !== String(timing.expected)) return;
        if (!document.querySelector('#pane [aria-rowindex="2"]')) return;
        timing.rows = performance.now();
      }).observe(document.getElementById('pane'), { childList: true, subtree: true, attributes: true });
    });
    const times = Object.fromEntries(sizes.map((inputs) => [inputs, []]));
    for (let round = 0; round < Rounds; ++round) {
      for (const inputs of sizes) {
        const name = `bench-${inputs}-${round}.pla`;
        await page.evaluate((lines) => { window.expected = lines; }, 2 ** inputs + 1);
        await page.setInputFiles('#open-file', { name, mimeType: 'text/plain', buffer: Buffer.from(plaOf(inputs)) });
        await page.waitForFunction(() => window.timing.rows);
        const { chosen, rows } = await page.evaluate(() => window.timing);
        times[inputs].push(rows - chosen);
      }
    }
    const [small, middle, many] = sizes.map((inputs) => median(times[inputs]));
    console.log(
      `File > Open to the first rows in the document (median of ${Rounds}): ` +
        `6 inputs ${small.toFixed(1)} ms, 16 inputs ${middle.toFixed(1)} ms, 25 inputs ${many.toFixed(1)} ms`,
    );
  }, { viewport: { width: 1280, height: 800 } });
} finally {
  await browser.close();
}
