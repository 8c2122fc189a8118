// File > Export (Ctrl+E): the pane's table in one of the core's formats, with
// quorvane-cli's options, saved as a file. The dialog keeps its choices from
// one export to the next; the file name it proposes is Output1 with the
// format's extension, every time it opens, and its steps are the view's.

import { askForm } from './dialogs.js';

// How the page shows each of the core's formats, by the names the core gives
// them; symbols: whether the values can be 1 and 0 (json always has booleans,
// pla and verilog bits); stepsSelect: whether the steps go with rows left out
// (in pla and verilog a row left out would give the steps wrong values).
const Presentations = [
  { name: 'text', label: 'Text (columns of T and F, one row a line)', extension: 'txt', type: 'text/plain', files: 'Text Files', symbols: true },
  { name: 'csv', label: 'CSV (comma-separated)', extension: 'csv', type: 'text/csv', files: 'CSV Files', symbols: true },
  { name: 'tsv', label: 'TSV (tab-separated)', extension: 'tsv', type: 'text/tab-separated-values', files: 'TSV Files', symbols: true },
  { name: 'markdown', label: 'Markdown (pipe table)', extension: 'md', type: 'text/markdown', files: 'Markdown Files', symbols: true },
  { name: 'latex', label: 'LaTeX (tabular)', extension: 'tex', type: 'application/x-tex', files: 'LaTeX Files', symbols: true },
  { name: 'html', label: 'HTML (a page with the table)', extension: 'html', type: 'text/html', files: 'HTML Files', symbols: true },
  { name: 'json', label: 'JSON', extension: 'json', type: 'application/json', files: 'JSON Files', symbols: false },
  { name: 'pla', label: 'PLA (for two-level logic tools)', extension: 'pla', type: 'text/plain', files: 'PLA Files', symbols: false, stepsSelect: false },
  { name: 'verilog', label: 'Verilog (a module with a case)', extension: 'v', type: 'text/x-verilog', files: 'Verilog Files', symbols: false, stepsSelect: false },
];

const dialog = document.getElementById('export');
const control = (name) => document.getElementById(`export-${name}`);
const [format, order, trueFirst, symbols, only, steps, fileName] =
  ['format', 'order', 'true-first', 'symbols', 'only', 'steps', 'name'].map(control);

let formats = [];
const chosenFormat = () => formats.find(({ name }) => name === format.value);
const suggestedName = ({ extension }) => `Output1.${extension}`;
let shownFormat = null;

// Offers the formats the core has, in its order, and checks the dialog's
// other choices against the names the core takes (core.js's names): a format
// the page cannot show, or a choice the core does not know, is the page's
// own fault.
export function offerChoices(names) {
  formats = names.formats.map((name) => {
    const shown = Presentations.find((presentation) => presentation.name === name);
    if (!shown) throw new Error(`no presentation for the format ${name}`);
    return shown;
  });
  for (const { name, label } of formats) format.add(new Option(label, name));
  for (const [select, known] of [[order, names.orders], [symbols, names.symbols], [only, names.selections]]) {
    for (const { value } of select.options) if (!known.includes(value)) throw new Error(`unknown choice: ${value}`);
  }
  shownFormat = chosenFormat();
}

// A name that ends in the last format's extension takes the new one's.
format.addEventListener('change', () => {
  const next = chosenFormat();
  const old = `.${shownFormat.extension}`;
  if (fileName.value.endsWith(old)) fileName.value = `${fileName.value.slice(0, -old.length)}.${next.extension}`;
  symbols.disabled = !next.symbols;
  shownFormat = next;
  offerRows();
});

// Every row, when the steps are asked of a format in which rows left out would give them wrong values.
function offerRows() {
  only.disabled = steps.checked && chosenFormat().stepsSelect === false;
}
steps.addEventListener('change', offerRows);

// Asks what to export, among the choices offered, the steps checked when
// the view shows them (withSteps). Resolves with { options (core.js
// openExport's), file (saving.js saveFile's) }, or null when the user cancels.
export async function askExport(withSteps) {
  fileName.value = suggestedName(chosenFormat());
  steps.checked = withSteps;
  offerRows();
  if (!(await askForm(dialog))) return null;
  const chosen = chosenFormat();
  return {
    options: {
      format: chosen.name,
      order: order.value,
      trueFirst: trueFirst.checked,
      symbols: symbols.value,
      only: only.disabled ? 'all' : only.value,
      steps: steps.checked,
    },
    file: { name: fileName.value.trim() || suggestedName(chosen), description: `${chosen.files} (*.${chosen.extension})`, type: chosen.type },
  };
}
