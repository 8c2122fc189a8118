// The Answers dialog (the Answers menu, or F2 for the summary): what
// quorvane-cli prints with --summary, --equivalent OTHER, --sop and --pos for
// the field's expression. It stays open to ask again, another question or
// another expression to compare with. A rejected expression gets the table's
// message in the message box, and for a comparison which of the two it was.
// The questions are asked in the worker (asking.js): the page stays free, and
// closing the dialog stops a question under way. Every text is set as text,
// never parsed as HTML.

import { Cancelled } from './asking.js';
import { askForm, showMessage } from './dialogs.js';
import { refusal } from './outcomes.js';

const dialog = document.getElementById('answers');
const [question, shownExpression, other, answerBox, note] =
  ['question', 'expression', 'other', 'text', 'note'].map((name) => document.getElementById(`answers-${name}`));
const ask = dialog.querySelector('.ok');
const working = document.getElementById('answers-working');

// The second line of a rejected comparison, as quorvane-cli has it.
const Rejected = { main: '(the main expression)', other: '(the other expression)' };

let asker = null;
let expression = '';
let readOf = (text) => text;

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
  note.textContent = `${omitted.toLocaleString('en')} more characters follow, left out here.`;
}

// One question at a time; the dialog shows that it works meanwhile.
async function answer() {
  if (ask.disabled) return;
  ask.disabled = true;
  dialog.classList.add('busy');
  working.hidden = false;
  try {
    const { text, omitted, message, about } = await asker.answer(expression, question.value, readOf(other.value));
    if (message) {
      show('', 0);
      await showMessage(compares() && about ? `${message}\n${Rejected[about]}` : message);
    } else {
      show(text, omitted);
    }
  } catch (error) {
    if (!(error instanceof Cancelled)) throw error;
  } finally {
    dialog.classList.remove('busy');
    working.hidden = true;
    ask.disabled = false;
  }
}

// Opens the dialog on the question asked ('summary', 'equivalent', 'sop' or
// 'pos') about text, answered at once by the Asker given; a comparison waits
// in the other expression's field, which keeps the last one. A text that
// cannot be asked (an empty field ...) gets its message instead. read(text)
// gives a text in the core's own words, as it was read. Resolves when the
// dialog has closed.
export function askAbout(givenAsker, text, asked, read) {
  if (dialog.open) return Promise.resolve();
  const refused = refusal(text);
  if (refused) return showMessage(refused.message);
  asker = givenAsker;
  readOf = read;
  expression = read(text);
  shownExpression.textContent = text;
  question.value = asked;
  other.disabled = !compares();
  show('', 0);
  const closed = askForm(dialog);
  // Closing stops a question under way at once: the dialog's close event
  // comes a while later, after a key that may already have asked the next.
  closed.then(() => givenAsker.cancel());
  if (compares()) {
    other.focus();
    other.select();
  } else {
    answer();
  }
  return closed;
}
