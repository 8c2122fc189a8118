// The Map view: the Karnaugh map of the table's expression, cell for cell
// the core's map (quorvane-cli --kmap --sop --format json), each group of the
// minimal sum of products drawn and named; pointing at a term lights exactly
// its cells; the view is kept in the address; more than 6 variables say so.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { accessibilityFaults, cliOutput, closeBrowser, generate, openBrowser, screenshot, withPage } from './harness.mjs';

let browser;
before(async () => {
  browser = await openBrowser();
});
after(() => closeBrowser(browser));

const coreMap = (expression) =>
  JSON.parse(cliOutput(['--notation', 'common', '--kmap', '--sop', '--format', 'json', '--', expression]).toString('utf8')).outputs[0];

const drawn = (page) => page.waitForFunction(() => document.getElementById('map').getAttribute('aria-busy') === 'false');

// The page's maps: each cell's row and text, map by map, row by row.
const pageCells = (page) => page.$$eval('.kmap tbody td', (cells) => cells.map((cell) => [Number(cell.dataset.row), cell.textContent]));

const Expressions = ['a', 'a & b | !c & d', 'a xor b xor c', '(a -> b) & (c <-> d) | e', 'a & b & c | d & e & g | !a & !g'];

test('the map is the core\'s, cell for cell, with its groups and their terms', async () => {
  await withPage(browser, async (page) => {
    await page.click('#view-map');
    assert.equal(await page.getAttribute('#view-map', 'aria-pressed'), 'true');
    for (const expression of Expressions) {
      await generate(page, expression);
      await drawn(page);
      const map = coreMap(expression);
      const expected = map.grid.flat(2).map(({ row, value }) => [row, value ? 'T' : 'F']);
      assert.deepEqual(await pageCells(page), expected, expression);
      assert.equal(await page.$$eval('.kmap', (maps) => maps.length), map.grid.length);
      assert.deepEqual(await page.$$eval('.term', (terms) => terms.map((term) => term.textContent)), map.groups.map(({ term }) => term));
      const rectangles = map.groups.reduce((sum, group) => sum + group.rectangles.length, 0);
      assert.equal(await page.$$eval('.kmap-group', (groups) => groups.length), rectangles, expression);
      for (const [g, group] of map.groups.entries()) {
        await page.hover(`.term >> nth=${g}`);
        const lit = await page.$$eval('.kmap td.lit', (cells) => cells.map((cell) => Number(cell.dataset.row)).sort((x, y) => x - y));
        assert.deepEqual(lit, [...group.rows].sort((x, y) => x - y), `${expression}: ${group.term}`);
      }
      await page.mouse.move(0, 0);
      assert.equal(await page.$$eval('.kmap td.lit', (cells) => cells.length), 0);
    }
    await page.focus('.term >> nth=0');
    assert.ok((await page.$$eval('.kmap td.lit', (cells) => cells.length)) > 0, 'focusing a term lights it too');
    assert.deepEqual(await accessibilityFaults(page), []);
    await screenshot(page, 'map');
  }, { viewport: { width: 1280, height: 1100 } });
});

test('the Map view is kept in the address, follows the values, and says when a map cannot be drawn', async () => {
  await withPage(browser, async (page) => {
    await generate(page, 'p | q');
    await page.waitForFunction(() => document.querySelector('#pane [role="row"]'));
    assert.equal(await page.isHidden('#map'), true);
    await page.click('#view-map');
    await drawn(page);
    assert.equal(await page.evaluate(() => location.hash), '#e=p+%7C+q&map=1');
    await page.selectOption('#view-symbols', '10');
    await page.waitForFunction(() => document.querySelector('.kmap td')?.textContent === '0');
    await page.reload();
    await drawn(page);
    assert.deepEqual((await pageCells(page)).map(([, text]) => text), ['0', '1', '1', '1']);
    await generate(page, 'a & b & c & d & e & g & h');
    await page.waitForFunction(() => document.querySelector('.map-note').textContent !== '');
    assert.equal(await page.textContent('.map-note'), 'The map shows expressions of 1 to 6 variables.');
    await page.click('#view-map');
    assert.equal(await page.isHidden('#map'), true);
    assert.equal(await page.evaluate(() => location.hash), '#e=a+%26+b+%26+c+%26+d+%26+e+%26+g+%26+h&symbols=10');
  });
});
