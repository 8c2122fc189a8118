// Printing: every row of the table shown, as a table whose header the
// browser repeats on each printed page, up to MaxPrintedRows rows; a bigger
// table prints its first rows under a line that says so (the Print command
// first offers Save Output instead). The steps numbered in the table's
// header are given under the title, as the page's legend gives them.

export const MaxPrintedRows = 4096;

// Fills the print area with the table ({ lines, lineCount, columns, legend })
// made from expression; empty for null.
export function preparePrint(area, table, expression) {
  area.replaceChildren();
  if (!table) return;
  const rows = table.lineCount - 1;
  const title = document.createElement('h1');
  title.textContent = `Quorvane: ${expression}`;
  area.append(title);
  if (rows > MaxPrintedRows) {
    const note = document.createElement('p');
    note.textContent = `The first ${MaxPrintedRows.toLocaleString('en')} of ${rows.toLocaleString('en')} rows; Save Output writes them all.`;
    area.append(note);
  }
  for (const { name, text } of table.legend) {
    area.append(Object.assign(document.createElement('p'), { textContent: `${name} ${text}` }));
  }
  const grid = document.createElement('table');
  const head = grid.createTHead().insertRow();
  for (const name of table.columns) head.append(Object.assign(document.createElement('th'), { textContent: name }));
  const body = grid.createTBody();
  for (const line of table.lines(1, Math.min(rows, MaxPrintedRows))) {
    const row = body.insertRow();
    for (const value of line.split(/ +/)) row.insertCell().textContent = value;
  }
  area.append(grid);
}
