// The Map view: the Karnaugh map of the table's expression, for 1 to 6
// variables, with the groups of its minimal sum of products drawn over the
// cells (the core's map, quorvane-cli --kmap --sop --format json, asked in a
// worker of its own). Pointing at a term, or focusing it, lights its cells.

import { Cancelled } from './asking.js';

const CellPixels = 48;
const HeadPixels = 32;
const LabelPixels = 64;
const GroupColours = 8;  // page.css's --group-0 to --group-7

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

const cellText = (value, symbols) => (value === null ? '-' : symbols === '10' ? (value ? '1' : '0') : (value ? 'T' : 'F'));

export class MapView {
  // section: the map's section; asker: an Asker of its own.
  constructor(section, asker) {
    this.section = section;
    this.asker = asker;
    this.grids = section.querySelector('.map-grids');
    this.terms = section.querySelector('.map-terms');
    this.note = section.querySelector('.map-note');
    this.asking = 0;
  }

  // The map of the expression in the view's symbols, or none (null).
  async show(expression, symbols) {
    const number = ++this.asking;
    this.asker.cancel();
    this.section.hidden = expression === null;
    this.grids.replaceChildren();
    this.terms.replaceChildren();
    this.note.textContent = '';
    if (expression === null) return;
    this.section.setAttribute('aria-busy', 'true');
    try {
      const answer = await this.asker.answer(expression, 'map');
      if (number !== this.asking) return;
      if (answer.message) this.note.textContent = answer.message;
      else if (!answer.text) this.note.textContent = 'The map shows expressions of 1 to 6 variables.';
      else this.draw(JSON.parse(answer.text), symbols);
    } catch (error) {
      if (!(error instanceof Cancelled)) throw error;
    } finally {
      if (number === this.asking) this.section.setAttribute('aria-busy', 'false');
    }
  }

  draw({ outputs: [map] }, symbols) {
    const corner = `${map.rowInputs.join('')}\\${map.columnInputs.join('')}`;
    const cells = new Map();  // row: its td elements
    const rectangles = map.groups.map(() => []);
    map.grid.forEach((rows, m) => {
      const figure = element('figure', 'kmap-figure');
      if (map.mapLabels[m]) figure.append(element('figcaption', 'kmap-caption', `${map.mapInputs.join('')} = ${map.mapLabels[m]}`));
      const frame = element('div', 'kmap-frame');
      const table = element('table', 'kmap');
      const head = table.createTHead().insertRow();
      head.append(element('th', 'kmap-corner', corner));
      for (const column of map.columnLabels) head.append(Object.assign(element('th', null, column), { scope: 'col' }));
      const body = table.createTBody();
      rows.forEach((row, r) => {
        const line = body.insertRow();
        line.append(Object.assign(element('th', null, map.rowLabels[r]), { scope: 'row' }));
        for (const cell of row) {
          const td = element('td', cell.value ? 'on' : 'off', cellText(cell.value, symbols));
          td.dataset.row = cell.row;
          line.append(td);
          cells.set(cell.row, [...(cells.get(cell.row) ?? []), td]);
        }
      });
      frame.append(table);
      const layer = element('div', 'kmap-groups');
      layer.setAttribute('aria-hidden', 'true');
      map.groups.forEach((group, g) => {
        group.rectangles.filter((rectangle) => rectangle.map === m).forEach((rectangle) => {
          const inset = 3 + 4 * (g % 4);
          const drawn = element('div', `kmap-group group-${g % GroupColours}`);
          Object.assign(drawn.style, {
            left: `${LabelPixels + rectangle.left * CellPixels + inset}px`,
            top: `${HeadPixels + rectangle.top * CellPixels + inset}px`,
            width: `${rectangle.width * CellPixels - 2 * inset}px`,
            height: `${rectangle.height * CellPixels - 2 * inset}px`,
          });
          layer.append(drawn);
          rectangles[g].push(drawn);
        });
      });
      frame.append(layer);
      figure.append(frame);
      this.grids.append(figure);
    });
    map.groups.forEach((group, g) => {
      const term = element('button', `term group-${g % GroupColours}`, group.term);
      term.type = 'button';
      term.setAttribute('aria-label', `${group.term}: rows ${group.rows.join(', ')}`);
      const light = (on) => {
        for (const row of group.rows) for (const td of cells.get(row) ?? []) td.classList.toggle('lit', on);
        for (const drawn of rectangles[g]) drawn.classList.toggle('lit', on);
      };
      term.addEventListener('pointerenter', () => light(true));
      term.addEventListener('pointerleave', () => light(false));
      term.addEventListener('focus', () => light(true));
      term.addEventListener('blur', () => light(false));
      const item = element('li');
      item.append(term);
      this.terms.append(item);
    });
    if (!map.groups.length) this.note.textContent = `No groups: the function is ${map.grid.flat(2).some((cell) => cell.value) ? 'true' : 'false'} everywhere.`;
  }
}
