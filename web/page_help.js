// The help as the page shows it: the help file's topics, with the common
// notations the page reads besides the operators, the page's Steps view with
// the table, the page's own keys in place of the window's, and without the terminal front end's topic, which is
// about another program.

const OperatorsContext = 1;
const TableContext = 2;
const KeysContext = 4;
const TerminalContext = 5;

const PageKeys = [
  'Enter       make the table (Generate; Alt+G)',
  'F1          this help (Help > Logic Operators)',
  'F2          the summary (Answers > Summary)',
  'F10         the menus; Alt+F File, Alt+A Answers, Alt+H Help',
  'Ctrl+O      open a PLA, CSV, TSV, JSON or text table file (File > Open); or drop one on the page',
  'Ctrl+S      save the table as a text file (File > Save Output)',
  'Ctrl+E      export the table in a format (File > Export)',
  'Ctrl+P      print every row (File > Print)',
  'Tab         the field, Generate, the operators, the examples, the answers, the view, the table',
  'Arrows      in the table, the row above or below; Page Up, Page Down, Home, End',
  'Escape      close a menu or a dialog',
];

const Notations = [
  'implies      ->  =>  \u2192  \u21D2  \u2283',
  'equals       <->  <=>  \u2194  \u21D4  \u2261',
  'and          \u2227  \u00B7  *  &&',
  'or           \u2228  +  ||',
  'not          \u00AC  ~',
  'xor          \u2295',
  'T and F      1  0',
];

const Steps = [
  'Steps, beside Order and Values, adds a column for each step of the expression before Result, in the order the steps are worked out, each headed by its part of the expression. The heading is the text as the page read it: typed in the usual notations, it is in Quorvane\'s own words, as "Read as" under the field shows it (a -> b is headed a > b). A heading longer than 40 characters is numbered [1], [2] ... in its column, and its text is given in a list above the table. A part written twice has a column each time.',
  'Copy and Print take the steps along, and Export offers them, checked while the table shows them; Save Output still writes the window\'s table, without the steps.',
];

const fixed = (lines) => lines.map((text) => ({ fixed: true, text }));

function forThePage(topic) {
  if (topic.context === OperatorsContext) {
    const intro = { fixed: false, text: 'The page also reads the usual notations of textbooks and programming languages, and shows under the field what it read them as:' };
    return { ...topic, blocks: [...topic.blocks, intro, ...fixed(Notations)] };
  }
  if (topic.context === TableContext) {
    return { ...topic, blocks: [...topic.blocks, ...Steps.map((text) => ({ fixed: false, text }))] };
  }
  if (topic.context === KeysContext) {
    return { ...topic, blocks: [{ fixed: false, text: 'The page answers these keys:' }, ...fixed(PageKeys)] };
  }
  return topic;
}

export function pageHelp(help) {
  return { ...help, topics: help.topics.filter(({ context }) => context !== TerminalContext).map(forThePage) };
}
