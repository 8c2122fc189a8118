// The answers strip under the field: for the table shown, its kind
// (tautology, contradiction or contingent), how many rows are true and false,
// and its minimal sum of products, or its product of sums a click away; and,
// with a second expression to compare with, whether the two are equivalent
// and the first row where they differ. Each
// answer comes from the worker (asking.js), so a minimisation of minutes
// leaves the page free; meanwhile the strip shows that it works, for how
// long, and a Cancel button that stops it.

import { Cancelled } from './asking.js';

// The most of a form the strip shows; the Answers dialog shows a long one.
const ShownCharacters = 400;

const FormNames = { sop: 'Minimal sum of products', pos: 'Minimal product of sums' };
const OtherForm = { sop: 'pos', pos: 'sop' };

// quorvane-cli's summary, "name: value" lines, as an object.
function summaryOf(text) {
  return Object.fromEntries(text.trim().split('\n').map((line) => {
    const at = line.indexOf(': ');
    return [line.slice(0, at), line.slice(at + 2)];
  }));
}

const count = (number) => Number(number).toLocaleString('en');

export class Strip {
  // asker: an Asker of its own; announce(text) tells a screen reader;
  // read(text) gives a text in the core's own words.
  constructor(element, asker, announce, read) {
    this.read = read;
    this.element = element;
    this.asker = asker;
    this.announce = announce;
    const part = (name) => element.querySelector(`#strip-${name}`);
    [this.kind, this.counts, this.formLabel, this.form, this.working, this.workingText, this.otherButton, this.cancelButton] =
      ['kind', 'counts', 'form-label', 'form', 'working', 'working-text', 'other', 'cancel'].map(part);
    this.expression = null;
    this.formKind = 'sop';
    this.asking = 0;  // the number of the question under way, so that a late answer is dropped
    this.compareField = element.querySelector('#compare');
    this.verdict = element.querySelector('#compare-verdict');
    element.querySelector('#strip-compare').addEventListener('submit', (event) => {
      event.preventDefault();
      this.compare();
    });
    this.otherButton.addEventListener('click', () => this.showForm(OtherForm[this.formKind]));
    this.cancelButton.addEventListener('click', () => this.cancel());
  }

  // Answers about the expression of the new table, or hides the strip (null).
  async about(expression) {
    this.asker.cancel();
    this.expression = expression;
    this.element.hidden = expression === null;
    if (expression === null) return;
    this.formKind = 'sop';
    this.kind.textContent = '';
    this.kind.className = 'kind';
    this.counts.textContent = '';
    this.form.textContent = '';
    const summary = await this.ask('summary', 'Counting the rows…');
    if (summary === null) return;
    const facts = summaryOf(summary.text);
    this.kind.textContent = facts.kind;
    this.kind.classList.add(facts.kind);
    this.counts.textContent = `${count(facts.true)} true, ${count(facts.false)} false of ${count(facts.rows)} rows`;
    await this.showForm('sop');
    await this.compare();
  }

  // Whether the expression and the one in the compare field are equivalent,
  // and where they first differ (in the table's order over the variables of
  // both); nothing while that field is empty.
  async compare() {
    this.verdict.textContent = '';
    this.verdict.className = 'compare-verdict';
    const other = this.compareField.value;
    if (this.expression === null || other.trim() === '') return;
    const answer = await this.ask('equivalent', 'Comparing…', this.read(other));
    if (answer === null) return;
    const [verdict, difference] = answer.text.trim().split('\n');
    const same = verdict === 'equivalent';
    this.verdict.classList.add(same ? 'same' : 'differs');
    if (same) {
      this.verdict.textContent = 'Equivalent: the two have the same table.';
    } else {
      const [, row, mine, theirs] = /^(.*): (\S+) against (\S+)$/.exec(difference);
      this.verdict.textContent = `Not equivalent: first at ${row}, where this expression is ${mine} and the other ${theirs}.`;
    }
    this.announce(this.verdict.textContent);
  }

  async showForm(kind) {
    this.formKind = kind;
    this.formLabel.textContent = FormNames[kind];
    this.otherButton.textContent = FormNames[OtherForm[kind]].replace('Minimal s', 'S').replace('Minimal p', 'P');
    this.form.textContent = '';
    const form = await this.ask(kind, 'Minimising…');
    if (form === null) return;
    const whole = form.text.trim();
    // Whole terms (or clauses) from the start, cut before a separator.
    const cut = Math.max(whole.lastIndexOf(' | ', ShownCharacters), whole.lastIndexOf(' & ', ShownCharacters));
    const shown = whole.length <= ShownCharacters ? whole : whole.slice(0, cut > 0 ? cut : ShownCharacters);
    const left = whole.length - shown.length + form.omitted;
    const menu = kind === 'sop' ? 'Sum of Products' : 'Product of Sums';
    this.form.textContent = left ? `${shown} … (${count(left)} more characters: Answers > ${menu})` : shown;
    this.announce(`${FormNames[kind]}: ${form.text.trim().slice(0, 200)}`);
  }

  // The answer's { text, omitted }, or null when it was cancelled, replaced
  // by a newer question, or refused (the field's message says why).
  async ask(question, doing, other = '') {
    const number = ++this.asking;
    const started = performance.now();
    this.setWorking(doing);
    const tick = setInterval(() => this.setWorking(`${doing} ${Math.round((performance.now() - started) / 1000)} s`), 1000);
    try {
      const answer = await this.asker.answer(this.expression, question, other);
      if (number !== this.asking) return null;
      if (answer.message && answer.about === 'other') {
        this.verdict.textContent = `The other expression: ${answer.message}`;
        return null;
      }
      if (answer.message) {
        this.form.textContent = answer.message;
        return null;
      }
      return answer;
    } catch (error) {
      if (!(error instanceof Cancelled)) throw error;
      return null;
    } finally {
      clearInterval(tick);
      if (number === this.asking) this.setWorking(null);
    }
  }

  cancel() {
    if (!this.asker.busy) return;
    ++this.asking;
    this.asker.cancel();
    this.setWorking(null);
    this.form.textContent = 'Cancelled.';
    this.announce('Cancelled');
  }

  setWorking(doing) {
    this.working.hidden = doing === null;
    this.cancelButton.hidden = doing === null;
    this.otherButton.hidden = doing !== null;
    this.element.setAttribute('aria-busy', String(doing !== null));
    if (doing !== null) this.workingText.textContent = doing;
  }
}
