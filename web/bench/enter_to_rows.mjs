// How long Enter takes to the rows in the document, and to the end of the
// frame that paints them, at 2, 6 and 25 variables, and how long a link
// takes from opening the page to its table's first rows (make bench-web; not
// part of make test: timings vary by machine). The pane computes only what
// it shows, so 25 variables should cost what 6 do (both fill the pane; 2
// give five short lines).

import { AllVariables, generate, launch, pageUrl, withPage } from '../tests/harness.mjs';

const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];
const sizes = [2, 6, 25];

const browser = await launch();
try {
  await withPage(browser, async (page) => {
    await page.evaluate(() => {
      window.timing = {};
      document.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') window.timing = { enter: performance.now() };
      }, true);
      new MutationObserver(() => {
        const timing = window.timing;
        if (timing.rows || !document.querySelector('#pane [aria-rowindex="2"]')) return;
        timing.rows = performance.now();
        requestAnimationFrame(() => setTimeout(() => {
          timing.painted = performance.now();
        }));
      }).observe(document.getElementById('pane'), { childList: true, subtree: true });
    });
    const times = Object.fromEntries(sizes.map((variables) => [variables, { rows: [], painted: [] }]));
    for (let round = 0; round < 15; ++round) {
      for (const variables of sizes) {
        await generate(page, AllVariables.slice(0, variables).join(' implies '));
        await page.waitForFunction(() => window.timing.painted);
        const { enter, rows, painted } = await page.evaluate(() => window.timing);
        times[variables].rows.push(rows - enter);
        times[variables].painted.push(painted - enter);
      }
    }
    for (const kind of ['rows', 'painted']) {
      const [two, six, many] = sizes.map((variables) => median(times[variables][kind]));
      console.log(
        `Enter to the first rows ${kind === 'rows' ? 'in the document' : 'painted'} (median of 15): ` +
          `2 variables ${two.toFixed(1)} ms, 6 variables ${six.toFixed(1)} ms, 25 variables ${many.toFixed(1)} ms; ` +
          `25 against 2: ${(many / two).toFixed(2)}x, against 6: ${(many / six).toFixed(2)}x`,
      );
    }
  });
  // From the start of the page's load to the first row of the link's table.
  const opened = [];
  for (let round = 0; round < 15; ++round) {
    await withPage(browser, async (page) => {
      await page.waitForFunction(() => document.querySelector('#pane [aria-rowindex="2"]'), null, { polling: 'raf' });
      opened.push(await page.evaluate(() => window.firstRows));
    }, {
      url: `${pageUrl}#e=${encodeURIComponent('a implies b implies c')}`,
      init: () => {
        new MutationObserver((changes, observer) => {
          if (!document.querySelector('#pane [aria-rowindex="2"]')) return;
          window.firstRows = performance.now();
          observer.disconnect();
        }).observe(document, { childList: true, subtree: true });
      },
    });
  }
  console.log(`Opening a link to its table's first rows (median of 15): ${median(opened).toFixed(1)} ms`);
} finally {
  await browser.close();
}
