// Copy: the table shown, in its view's order and symbols and with its steps
// when the view shows them, put on the clipboard as text (the text format, LF
// lines), TSV or Markdown, exactly as the export of that format holds it. A
// table too big for a clipboard is refused with a word of what to do instead.

export const CopyFormats = { 'copy-text': 'text', 'copy-tsv': 'tsv', 'copy-markdown': 'markdown' };
const FormatLabels = { text: 'text', tsv: 'TSV', markdown: 'Markdown' };
export const MaxCopiedRows = 1 << 16;

const decoder = new TextDecoder();

// { text } to copy, or { message } saying why not. view: { order, symbols, steps }.
export function tableText(core, expression, rows, view, format) {
  if (rows > MaxCopiedRows) {
    return { message: `The table has ${rows.toLocaleString('en')} rows, more than the ${MaxCopiedRows.toLocaleString('en')} a copy takes. Save Output or Export writes it whole.` };
  }
  const { exported, message } = core.openExport(expression, { format, order: view.order, trueFirst: false, symbols: view.symbols, only: 'all', steps: view.steps });
  if (!exported) return { message };
  try {
    let text = '';
    for (const chunk of exported.chunks(1 << 20)) text += decoder.decode(chunk);
    return { text };
  } finally {
    exported.close();
  }
}

export const copiedNote = (format, rows) => `Copied the table as ${FormatLabels[format]} (${rows.toLocaleString('en')} rows).`;
