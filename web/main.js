// The page's commands. Generate (the button, Enter in the field, Alt+G)
// shows the table of the field's text in the pane, in the view's order and
// symbols, and says in the field's place what went wrong when there is none.
// The text is read in the common notations as well as the core's own words,
// and what it was read as is shown under the field when that differs;
// the address's fragment follows the table shown, so that a link, a reload,
// back and forward give it again. The answers strip answers about each new
// table. Steps adds a column per step of the expression before Result, its
// long texts numbered in a legend above the table, as the text format
// gives them. Add output adds a field for another expression, and the table
// is then of them all, an output each; File > Open (Ctrl+O), or a file
// dropped on the page, shows a file's table (functions.js). Save Output
// (Ctrl+S) writes the window's bytes, Export (Ctrl+E) a format, Copy the
// clipboard, Print (Ctrl+P) every row; the Answers menu (F2 for the summary)
// asks about the field's text; F1 and Help > Logic Operators open the help;
// Help > About. While a dialog is open the keys of
// the page behind it do nothing.

import { askAbout } from './answers.js';
import { Asker } from './asking.js';
import { addressOf, readAddress } from './address.js';
import { copiedNote, CopyFormats, tableText } from './copying.js';
import { loadCore, Outcome, unpackCore, WindowView } from './core.js';
import { showHelp, showMessage } from './dialogs.js';
import { askExport, offerChoices } from './export.js';
import { MenuBar } from './menu.js';
import { NoVariables, placed, refusal, typedSpan } from './outcomes.js';
import { pageHelp } from './page_help.js';
import { Pane } from './pane.js';
import { MaxPrintedRows, preparePrint } from './printing.js';
import { OutputFile, saveFile } from './saving.js';
import { MapView } from './map.js';
import { isTableFile, OutputFields, readFile, takeDrops } from './functions.js';
import { Strip } from './strip.js';
import { themeSwitch } from './theme.js';
import { version } from 'quorvane:build';
import help from 'quorvane:help';
import wasm from 'quorvane:wasm';

const OperatorsContext = 1;
const AboutText =
  `Quorvane ${version.split('.').slice(0, 2).join('.')} is freeware: use it, copy it and give it ` +
  'away as you like, at no cost. It comes with no warranty of any kind.\n\n' +
  'This page is Quorvane with its own core compiled to WebAssembly: it works offline, and ' +
  'nothing you type leaves your browser.';

const binary = unpackCore(wasm);
const core = binary.then(loadCore);
core.then(({ names }) => offerChoices(names), (error) => say({ message: `The page could not start its core: ${error.message}`, span: null }));
const element = (id) => document.getElementById(id);
const field = element('expression');
const marks = document.querySelector('.field-marks');
const problem = element('problem');
const readAs = element('read-as');
const tableOf = element('table-of');
const orderChoice = element('view-order');
const symbolsChoice = element('view-symbols');
const announcer = element('announce');
const pane = new Pane(element('pane'));
const menu = new MenuBar(document.querySelector('.menubar'), run);
const strip = Promise.all([binary, core]).then(([bytes, loaded]) =>
  new Strip(element('strip'), new Asker(bytes), announce, (text) => loaded.translate(text)?.text ?? text));
const answersAsker = binary.then((bytes) => new Asker(bytes));
const mapView = binary.then((bytes) => new MapView(element('map'), new Asker(bytes)));
const mapChoice = element('view-map');
const stepsChoice = element('view-steps');
const stepsLegend = element('steps-legend');
const compareField = element('compare');
element('strip-compare').addEventListener('submit', () => record('push'));
let shown = null;  // the pane's table, the text and the view it was made from; typed: a function's outputs or file
const outputs = new OutputFields(element('more-outputs'), element('add-output'), document.querySelector('.field-label'), () => markTable());
const fileOf = element('file-of');
const fileOutputs = element('file-outputs');
const openFile = element('open-file');
let requests = Promise.resolve();
let extra = { steps: false, map: false };  // the fragment's other views: Steps and the Map

function announce(text) {
  announcer.textContent = '';
  requestAnimationFrame(() => {
    announcer.textContent = text;
  });
}

const view = () => ({ ...WindowView, order: orderChoice.value, symbols: symbolsChoice.value, steps: extra.steps });

// One request after the other: a second Generate waits until the first has
// changed the pane. A request that fails says so and leaves the next free.
function enqueue(body) {
  requests = requests.then(body).catch((error) => {
    show(null);
    say({ message: error?.message || String(error), span: null });
  });
  return requests;
}

// The field's text, and those of the outputs added, leaving out the empty ones.
const fieldTexts = () => [field.value, ...outputs.texts().filter((text) => text.trim() !== '')];

function generate() {
  const texts = fieldTexts();
  if (texts.length > 1) return enqueue(() => requestFunction({ expressions: texts }, view(), 'push'));
  return enqueue(() => request(texts[0], view(), 'push'));
}

// The table of a function, as request does for an expression. typed: {
// expressions: [TEXT, ...] } as typed, an output each, or { file: { name,
// bytes }, outputs } (the output columns of a table file).
async function requestFunction(typed, shownView, history) {
  const loaded = await core;
  let source = typed;
  const translations = [];
  if (typed.expressions) {
    readAs.hidden = true;
    for (const [k, text] of typed.expressions.entries()) {
      const refused = refusal(text);
      if (refused) return keep({ message: `Result${k + 1}: ${refused.message}`, span: k === 0 ? refused.span : null });
      const translation = loaded.translate(text);
      if (!translation) return keep({ message: loaded.memoryMessage, span: null });
      translations.push(translation);
    }
    source = { expressions: translations.map((translation) => translation.text) };
  }
  const { outcome, message, table, rejected } = loaded.open(source, shownView);
  if (outcome === Outcome.NewTable) {
    say(null);
    // A function has no steps: its outputs are its columns after the inputs.
    show({ table, text: typed.file?.name ?? typed.expressions.join('; '), typed, read: source, view: { ...shownView, steps: false } });
    record(history);
    announce(`Table of ${(table.lineCount - 1).toLocaleString('en')} rows`);
    (await strip).about(source);
    showMap();
  } else if (outcome === Outcome.Nothing) {
    keep({ message: NoVariables, span: null });
  } else if (rejected >= 0) {
    // Placed in the output's text; underlined when that is the field's.
    const said = placed(message, typed.expressions[rejected], typedSpan(translations[rejected], loaded.messagePlace()));
    keep({ message: `Result${rejected + 1}: ${said.message}`, span: rejected === 0 ? said.span : null });
  } else {
    keep({ message, span: null });
  }
}

// A file opened or dropped, read with its last column as the output.
async function openTableFile(chosen) {
  const file = await readFile(chosen);
  fileOutputs.value = '1';
  return enqueue(() => requestFunction({ file, outputs: 1 }, view(), 'push'));
}

openFile.addEventListener('change', () => {
  const [chosen] = openFile.files;
  openFile.value = '';
  if (chosen) openTableFile(chosen);
});
takeDrops(document.body, openTableFile);
fileOutputs.addEventListener('change', () => {
  const file = shown?.typed?.file;
  const count = Math.trunc(Number(fileOutputs.value));
  if (file && count >= 1) enqueue(() => requestFunction({ file, outputs: count }, view(), 'push'));
});

// history: 'push' for a new entry when the table changes, 'replace' for the
// entry of the page opened, 'none' when the entry itself is being restored.
async function request(text, shownView, history) {
  const refused = refusal(text);
  if (refused) return keep(refused);
  const loaded = await core;
  const translation = readText(loaded, text);
  if (translation === null) return keep({ message: loaded.memoryMessage, span: null });
  const read = translation.text;
  const { outcome, message, table } = loaded.open(read, shownView);
  const said = () => placed(message, text, typedSpan(translation, loaded.messagePlace()));
  if (outcome === Outcome.NewTable) {
    say(null);
    show({ table, text, read, view: shownView });
    record(history);
    announce(`Table of ${(table.lineCount - 1).toLocaleString('en')} rows`);
    (await strip).about(read);
    showMap();
  } else if (outcome === Outcome.Nothing) {
    keep({ message: NoVariables, span: null });
  } else if (outcome === Outcome.Kept) {
    keep(said());
  } else {
    show(null);
    say(said());
  }
}

// The text's translation into the core's own words (core.js translate's),
// shown under the field when it differs from what was typed; null when the
// module's memory was refused.
function readText(loaded, text) {
  const translation = loaded.translate(text);
  const read = translation?.text ?? null;
  readAs.hidden = read === null || read === text;
  readAs.replaceChildren();
  if (!readAs.hidden) {
    const code = document.createElement('code');
    code.textContent = read;
    readAs.append('Read as ', code);
  }
  return translation;
}

// A message, and the pane keeps the table of the earlier expression, marked so.
function keep(said) {
  say(said);
  markTable();
}

// The message under the field, and its span underlined in the field; none for null.
function say(said) {
  problem.hidden = !said;
  problem.textContent = said?.message ?? '';
  field.setAttribute('aria-invalid', String(Boolean(said)));
  marks.replaceChildren();
  if (said?.span) {
    const { start, end } = said.span;
    const mark = document.createElement('mark');
    mark.textContent = field.value.slice(start, end) || ' ';
    marks.append(field.value.slice(0, start), mark, field.value.slice(end));
    marks.scrollLeft = field.scrollLeft;
  }
}

field.addEventListener('input', () => marks.replaceChildren());
field.addEventListener('scroll', () => {
  marks.scrollLeft = field.scrollLeft;
});

// Whether the table shown is of what the fields hold (a file's always is).
function showsFields() {
  const texts = fieldTexts();
  if (shown.typed?.file) return true;
  if (shown.typed) return texts.join('\n') === shown.typed.expressions.join('\n');
  return texts.length === 1 && texts[0] === shown.text;
}

function markTable() {
  tableOf.replaceChildren();
  tableOf.classList.toggle('earlier', Boolean(shown) && !showsFields());
  if (!shown) return;
  const expression = document.createElement('code');
  expression.textContent = shown.text;
  const rows = (shown.table.lineCount - 1).toLocaleString('en');
  if (tableOf.classList.contains('earlier')) tableOf.append('Still the table of the earlier expression ', expression, `, ${rows} rows`);
  else tableOf.append(`${rows} rows of `, expression);
  if (shown.typed && extra.steps) tableOf.append('; Steps shows the steps of one expression, and this table has none');
}

function show(entry) {
  shown?.table.close();
  shown = entry;
  pane.show(entry?.table ?? null);
  showLegend(entry?.table.legend ?? []);
  for (const command of ['save', 'export', 'copy-text', 'copy-tsv', 'copy-markdown', 'print']) menu.enable(command, Boolean(entry));
  element('copy-link').disabled = !entry;
  const file = entry?.typed?.file;
  fileOf.hidden = !file;
  element('file-name').textContent = file ? `File ${file.name}` : '';
  element('file-outputs-label').hidden = !file || !isTableFile(file.name);
  markTable();
  if (!entry) strip.then((answers) => answers.about(null));
  if (!entry) showMap();
}

// The texts of the steps whose columns are numbered, above the table.
function showLegend(legend) {
  stepsLegend.hidden = legend.length === 0;
  stepsLegend.replaceChildren(...legend.map(({ name, text }) => {
    const item = document.createElement('li');
    const number = Object.assign(document.createElement('span'), { className: 'step-number', textContent: name });
    item.append(number, ' ', Object.assign(document.createElement('code'), { textContent: text }));
    return item;
  }));
}

stepsChoice.addEventListener('click', () => {
  extra = { ...extra, steps: !extra.steps };
  stepsChoice.setAttribute('aria-pressed', String(extra.steps));
  markTable();
  changeView();
});

// The map of the table shown, while the Map view is on.
function showMap() {
  mapChoice.setAttribute('aria-pressed', String(extra.map));
  mapView.then((view) => view.show(extra.map && shown ? shown.read : null, shown?.view.symbols ?? 'TF'));
}

mapChoice.addEventListener('click', () => {
  extra = { ...extra, map: !extra.map };
  showMap();
  record('push');
});

// The address of the table shown, as a new entry of the history or in place of the current one.
function record(history) {
  if (history === 'none' || !shown) return;
  const state = { expression: shown.text, expressions: shown.typed?.expressions, compare: compareField.value, ...shown.view, ...extra };
  const address = shown.typed?.file ? '' : addressOf(state);
  if (address === location.hash) return;
  if (history === 'push') window.history.pushState(null, '', address || location.pathname);
  else window.history.replaceState(null, '', address || location.pathname);
}

// The state of the address: the field, the view and the table.
function restore(history) {
  const state = readAddress(location.hash);
  extra = { steps: state.steps, map: state.map };
  stepsChoice.setAttribute('aria-pressed', String(extra.steps));
  field.value = state.expression;
  outputs.set(state.expressions.slice(1));
  compareField.value = state.compare;
  orderChoice.value = state.order;
  symbolsChoice.value = state.symbols;
  if (!state.expression) {
    return enqueue(() => {
      show(null);
      say(null);
    });
  }
  if (state.expressions.length > 1) return enqueue(() => requestFunction({ expressions: state.expressions }, view(), history));
  return enqueue(() => request(state.expression, view(), history));
}

window.addEventListener('popstate', () => restore('none'));

function changeView() {
  if (shown) enqueue(() => (shown.typed ? requestFunction(shown.typed, view(), 'push') : request(shown.text, view(), 'push')));
}
orderChoice.addEventListener('change', changeView);
symbolsChoice.addEventListener('change', changeView);

async function copyToClipboard(text, note) {
  try {
    await navigator.clipboard.writeText(text);
    announce(note);
  } catch {
    await showMessage('The browser did not let the page use the clipboard.');
  }
}

element('copy-link').addEventListener('click', () => copyToClipboard(location.href, 'Link copied'));

async function copyTable(format) {
  if (!shown) return;
  const rows = shown.table.lineCount - 1;
  const { text, message } = tableText(await core, shown.read, rows, shown.view, format);
  if (message) await showMessage(message);
  else await copyToClipboard(text, copiedNote(format, rows));
}

// The download gets a table of its own, so that the pane can change meanwhile.
async function save() {
  if (!shown) return;
  const { table, message } = (await core).open(shown.read);
  if (table) await saveFile(table, OutputFile, showMessage);
  else await showMessage(message);
}

// The pane's table when the command is given, in the format chosen.
async function exportTable() {
  if (!shown) return;
  const { read } = shown;
  const chosen = await askExport(shown.view.steps);
  if (!chosen) return;
  const { exported, message } = (await core).openExport(read, chosen.options);
  if (exported) await saveFile(exported, chosen.file, showMessage);
  else await showMessage(message);
}

const printArea = element('print-area');
window.addEventListener('beforeprint', () => preparePrint(printArea, shown?.table ?? null, shown?.text ?? ''));

async function print() {
  if (!shown) return;
  const rows = shown.table.lineCount - 1;
  if (rows > MaxPrintedRows) {
    const saving = await showMessage(
      `The table has ${rows.toLocaleString('en')} rows; a print holds the first ${MaxPrintedRows.toLocaleString('en')}. Save Output writes them all.`,
      'warning', { ok: 'Save Output…', cancel: 'Print the first rows' });
    if (saving) return save();
  }
  preparePrint(printArea, shown.table, shown.text);
  window.print();
}

async function run(command) {
  if (command === 'open') openFile.click();
  else if (command === 'save') save();
  else if (command === 'export') exportTable();
  else if (command in CopyFormats) copyTable(CopyFormats[command]);
  else if (command === 'print') print();
  else if (command === 'help') showHelp(pageHelp(help), OperatorsContext);
  else if (command === 'about') showMessage(AboutText, 'information');
  else if ((await core).names.questions.includes(command)) {
    const loaded = await core;
    askAbout(await answersAsker, field.value, command, (text) => loaded.translate(text)?.text ?? text);
  }
}

element('request').addEventListener('submit', (event) => {
  event.preventDefault();
  generate();
});

// An operator or a bracket goes in at the caret, replacing what is selected.
for (const button of document.querySelectorAll('[data-insert]')) {
  button.addEventListener('click', () => {
    const insert = button.dataset.insert;
    const start = field.selectionStart ?? field.value.length;
    field.setRangeText(insert, start, field.selectionEnd ?? start, 'end');
    field.focus();
  });
}

for (const example of document.querySelectorAll('.example')) {
  example.addEventListener('click', () => {
    field.value = example.textContent;
    generate();
  });
}

themeSwitch(element('theme'));

document.addEventListener('keydown', (event) => {
  if (document.querySelector('dialog[open]')) return;
  const key = event.key.toLowerCase();
  const only = (ctrl, alt) => event.ctrlKey === ctrl && event.altKey === alt && !event.metaKey;
  if (key === 'f1' && only(false, false)) {
    run('help');
  } else if (key === 'f2' && only(false, false) && !event.shiftKey) {
    run('summary');
  } else if (key === 'o' && only(true, false) && !event.shiftKey) {
    run('open');
  } else if (key === 's' && only(true, false) && !event.shiftKey) {
    run('save');  // nothing while the pane is empty, and never the browser's own Save
  } else if (key === 'e' && only(true, false) && !event.shiftKey) {
    run('export');  // nor the browser's own address bar
  } else if (key === 'p' && only(true, false) && !event.shiftKey && shown) {
    run('print');
  } else if (key === 'f10' && only(false, false) && !event.shiftKey) {
    if (menu.isOpen) menu.close(true);
    else menu.open(0);
  } else if (key === 'g' && only(false, true)) {
    generate();
  } else if (only(false, true) && menu.mnemonic(key) >= 0) {
    menu.open(menu.mnemonic(key));
  } else {
    return;
  }
  event.preventDefault();
});

show(null);
field.focus();
restore('replace');
