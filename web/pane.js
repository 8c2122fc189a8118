// The output pane: a grid over the table's lines (the header, then one line per
// row) of which only those in view are in the document, asked of the table as
// they come into view. The header stays at the top, over the rows that scroll
// under it, and the Result column at the right edge. No browser lays out an
// element as tall as 33,554,433 lines, so the scroll extent is capped and the
// scroll bar's position is mapped onto the rows' whole height; the wheel and
// the keys move by pixels and by lines as they would over the whole height.
// Each value is marked by its cell's class as well as its letter (on for T or
// 1, off for F or 0), so that colour is never the only sign. The header's
// cells are the table's columns' names; a step's column is as wide as its
// name, which is its full text in its title when the name is a number.
//
// The current line (highlighted while the pane has the focus, and the grid's
// active row for screen readers) moves with the arrow keys, Page Up and Page
// Down, Home and End; a click puts it on the line clicked.

const MaxExtent = 4_000_000;  // pixels: well inside every browser's limit

export class Pane {
  constructor(element) {
    this.element = element;
    this.lines = element.querySelector('.lines');
    this.extent = element.querySelector('.extent');
    this.head = document.createElement('div');
    this.window = document.createElement('div');
    this.window.setAttribute('role', 'none');
    this.lines.append(this.head, this.window);
    this.empty = element.parentElement.querySelector('.pane-empty');
    this.table = null;
    this.top = 0;          // pixels from the first row's top to the view's, over the rows' whole height
    this.cursor = 0;       // the current line
    this.scrollSeen = 0;   // the scrollTop that this pane set or took in last
    this.rows = [];        // the line elements in view, top first
    element.addEventListener('scroll', () => this.onScroll());
    element.addEventListener('wheel', (event) => this.onWheel(event), { passive: false });
    element.addEventListener('keydown', (event) => this.onKey(event));
    element.addEventListener('focus', () => this.onFocus());
    element.addEventListener('pointerdown', (event) => this.onPointer(event));
    new ResizeObserver(() => this.layout()).observe(element);
  }

  // The cell of column k: the result's is the last; a step's, between the
  // variables and the result, is as wide as its name.
  cell(role, k) {
    const { columns, variables } = this.table;
    const cell = document.createElement('span');
    cell.setAttribute('role', role);
    if (k === columns.length - 1) {
      cell.className = 'result';
    } else if (k >= variables) {
      cell.className = 'step';
      cell.style.setProperty('--chars', columns[k].length);
    }
    return cell;
  }

  // Shows the table (lineCount, variables, columns, legend, lines(first,
  // count)) from its top, or nothing for null.
  show(table) {
    this.table = table;
    this.top = 0;
    this.cursor = 0;
    this.rows = [];
    this.window.replaceChildren();
    this.head.replaceChildren();
    Object.assign(this.head, { line: undefined, text: undefined, cells: undefined, cellRole: undefined });
    this.head.removeAttribute('role');
    this.element.hidden = !table;
    if (this.empty) this.empty.hidden = Boolean(table);
    if (table) {
      this.element.setAttribute('aria-rowcount', table.lineCount);
      this.element.setAttribute('aria-colcount', table.columns.length);
    } else {
      this.element.removeAttribute('aria-rowcount');
      this.element.removeAttribute('aria-colcount');
    }
    this.element.scrollLeft = 0;
    this.layout();
  }

  layout() {
    const style = getComputedStyle(this.element);
    this.lineHeight = parseFloat(style.getPropertyValue('--line')) || 18;
    this.viewHeight = Math.max(this.lineHeight, this.element.clientHeight - this.lineHeight);  // under the header
    this.height = (this.table ? this.table.lineCount - 1 : 0) * this.lineHeight;
    this.extentHeight = Math.min(this.height, MaxExtent);
    this.lines.style.height = `${this.element.clientHeight}px`;
    this.extent.style.height = `${Math.max(0, this.extentHeight - this.viewHeight)}px`;
    this.scrollTo(this.top);
  }

  // The view's top over the whole height, and the scroll bar to match.
  scrollTo(top) {
    const maxTop = Math.max(0, this.height - this.viewHeight);
    const maxScroll = Math.max(0, this.extentHeight - this.viewHeight);
    this.top = Math.min(Math.max(0, top), maxTop);
    this.element.scrollTop = maxTop ? (this.top * maxScroll) / maxTop : 0;
    this.scrollSeen = this.element.scrollTop;
    this.render();
  }

  onScroll() {
    const scroll = this.element.scrollTop;
    if (Math.abs(scroll - this.scrollSeen) < 1) return;  // the pane's own, or sideways
    const maxTop = Math.max(0, this.height - this.viewHeight);
    const maxScroll = Math.max(0, this.extentHeight - this.viewHeight);
    this.top = maxScroll ? (scroll * maxTop) / maxScroll : 0;
    this.scrollSeen = scroll;
    this.render();
  }

  // Over a capped extent the browser's own wheel step would skip thousands of lines.
  onWheel(event) {
    if (!this.table || this.extentHeight === this.height || event.ctrlKey) return;
    event.preventDefault();
    const unit = [1, this.lineHeight, this.viewHeight][event.deltaMode] ?? 1;
    const sideways = event.shiftKey && !event.deltaX;
    this.element.scrollLeft += (sideways ? event.deltaY : event.deltaX) * unit;
    if (!sideways) this.scrollTo(this.top + event.deltaY * unit);
  }

  onKey(event) {
    if (!this.table || event.altKey || event.metaKey) return;
    const page = Math.max(1, Math.floor(this.viewHeight / this.lineHeight) - 1);
    const last = this.table.lineCount - 1;
    const from = this.inView(this.cursor) ? this.cursor : this.firstInView();
    const moves = {
      ArrowUp: from - 1,
      ArrowDown: from + 1,
      PageUp: from - page,
      PageDown: from + page,
      ' ': event.shiftKey ? from - page : from + page,
      Home: 0,
      End: last,
    };
    if (!(event.key in moves) || (event.ctrlKey && event.key !== 'Home' && event.key !== 'End')) return;
    event.preventDefault();
    const line = Math.min(Math.max(0, moves[event.key]), last);
    const paging = event.key === 'PageUp' || event.key === 'PageDown' || event.key === ' ';
    this.moveCursor(line, paging ? line - from : 0);
  }

  onFocus() {
    if (this.table && !this.inView(this.cursor)) this.moveCursor(this.firstInView());
  }

  onPointer(event) {
    const row = event.target.closest('[role="row"]');
    if (row) this.moveCursor(Number(row.getAttribute('aria-rowindex')) - 1);
  }

  // Makes line the current one: the view moves by scrollLines (a page for the
  // page keys), and then as far as it must to show the line (the header is
  // always shown; going to it goes to the top).
  moveCursor(line, scrollLines = 0) {
    this.cursor = line;
    if (line === 0) {
      this.scrollTo(0);
      return;
    }
    const lineTop = (line - 1) * this.lineHeight;
    const top = this.top + scrollLines * this.lineHeight;
    this.scrollTo(Math.min(Math.max(top, lineTop + this.lineHeight - this.viewHeight), lineTop));
  }

  firstInView() {
    return this.top === 0 ? 0 : Math.min(Math.ceil(this.top / this.lineHeight) + 1, this.table.lineCount - 1);
  }

  // The header is always shown, but as the current line it is the top's.
  inView(line) {
    if (line === 0) return this.top === 0;
    const lineTop = (line - 1) * this.lineHeight;
    return lineTop >= this.top && lineTop + this.lineHeight <= this.top + this.viewHeight;
  }

  render() {
    if (!this.table) {
      this.element.removeAttribute('aria-activedescendant');
      return;
    }
    const firstRow = Math.floor(this.top / this.lineHeight);
    const first = firstRow + 1;
    const offset = this.top - firstRow * this.lineHeight;
    const count = Math.max(0, Math.min(this.table.lineCount - first, Math.ceil((this.viewHeight + offset) / this.lineHeight)));
    const texts = count ? this.table.lines(first, count) : [];
    this.fillRow(this.head, 0, null);
    while (this.rows.length < count) this.rows.push(this.window.appendChild(document.createElement('div')));
    while (this.rows.length > count) this.rows.pop().remove();
    this.rows.forEach((row, i) => this.fillRow(row, first + i, texts[i]));
    this.window.style.transform = `translateY(${-offset}px)`;
    if (this.cursor === 0 || (this.cursor >= first && this.cursor < first + count)) {
      this.element.setAttribute('aria-activedescendant', `line-${this.cursor}`);
    } else {
      this.element.removeAttribute('aria-activedescendant');
    }
  }

  // A line as a row of cells: the values (or, for the header, null, the
  // columns' names), a space between each, so that the row reads as the
  // table's text.
  fillRow(row, line, text) {
    row.className = `line${line === 0 ? ' head' : ''}${line === this.cursor ? ' current' : ''}`;
    if (row.line === line && row.text === text) return;
    row.line = line;
    row.text = text;
    row.id = `line-${line}`;
    row.setAttribute('role', 'row');
    row.setAttribute('aria-rowindex', line + 1);
    const values = line === 0 ? this.table.columns : text.split(/ +/);
    const role = line === 0 ? 'columnheader' : 'gridcell';
    if (row.cellRole !== role || row.cells?.length !== values.length) {
      row.cellRole = role;
      row.cells = values.map((_, k) => this.cell(role, k));
      row.replaceChildren(...row.cells.flatMap((cell, k) => (k ? [' ', cell] : [cell])));
    }
    // Neighbouring rows differ in a few cells only.
    values.forEach((value, k) => {
      const cell = row.cells[k];
      if (cell.textContent === value) return;
      cell.textContent = value;
      if (line > 0) cell.classList.toggle('on', value === 'T' || value === '1');
      if (line > 0) cell.classList.toggle('off', value === 'F' || value === '0');
    });
    if (line === 0) {
      for (const { name, text: step } of this.table.legend) row.cells[this.table.columns.indexOf(name)].title = step;
      row.removeAttribute('aria-label');
    } else {
      const names = this.table.columns;
      row.setAttribute('aria-label', values.map((value, k) => `${names[k]} ${value}`).join(', '));
    }
  }
}
