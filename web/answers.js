// The Answers dialog (the Answers menu, or F2 for the summary): what
// quorvane-cli prints with --summary, --equivalent OTHER, --sop and --pos for
// the field's expression. It stays open to ask again, another question or
// another expression to compare with. A rejected expression gets the table's
// message in the message box, and for a comparison which of the two it was.
// Every text is set as text, never parsed as HTML.

import { askForm, showMessage } from './dialogs.js';

const dialog = document.getElementById('answers');
const [question, shownExpression, other, answerBox, note] =
  ['question', 'expression', 'other', 'text', 'note'].map((name) => document.getElementById(`answers-${name}`));
const ask = dialog.querySelector('.ok');

// The second line of a rejected comparison, as quorvane-cli has it.
const Rejected = { main: '(the main expression)', other: '(the other expression)' };

let core = null;
let expression = '';

const compares = () => question.value === 'equivalent';
question.addEventListener('change', () => {
  other.disabled = !compares();
  show('', 0);
});
dialog.querySelector('form').addEventListener('submit', () => answer());

function show(text, omitted) {
  answerBox.textContent = text;
  answerBox.scrollTo(0, 0);
  note.hidden = omitted === 0;
  note.textContent = `${omitted.toLocaleString('en')} more characters follow, left out here; quorvane-cli prints them all.`;
}

// A minimal form is found in one go, which takes a while for big inputs: the
// wait cursor is painted first, and one question at a time is asked.
async function answer() {
  if (ask.disabled) return;
  ask.disabled = true;
  dialog.classList.add('busy');
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
  try {
    const { text, omitted, message, about } = core.answer(expression, question.value, other.value);
    if (message) {
      show('', 0);
      await showMessage(compares() && about ? `${message}\n${Rejected[about]}` : message);
    } else {
      show(text, omitted);
    }
  } finally {
    dialog.classList.remove('busy');
    ask.disabled = false;
  }
}

// Opens the dialog on the question asked ('summary', 'equivalent', 'sop' or
// 'pos') about text, answered at once; a comparison waits in the other
// expression's field, which keeps the last one. Resolves when the dialog has
// closed.
export function askAbout(loadedCore, text, asked) {
  if (dialog.open) return Promise.resolve();
  core = loadedCore;
  expression = text;
  shownExpression.textContent = text;
  question.value = asked;
  other.disabled = !compares();
  show('', 0);
  const closed = askForm(dialog);
  if (compares()) {
    other.focus();
    other.select();
  } else {
    answer();
  }
  return closed;
}
