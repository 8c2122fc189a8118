// The core's binding: the WebAssembly module made from the engine, the table
// layout, the answers and binding.cpp, behind small classes. A Table gives the
// lines that the pane shows and the chunks that Save Output writes, an Export
// the chunks of the table in one of the formats, all computed from the
// compiled expression when they are asked for; answer() the text that
// quorvane-cli prints for a question.

import createCore from 'quorvane:core';

// What the window does with its pane after a request (binding.cpp's Outcome).
export const Outcome = Object.freeze({ NewTable: 0, Nothing: 1, Kept: 2, Emptied: 3 });

// How a question went (binding.cpp's Answered).
const Answered = Object.freeze({ Given: 0, Refused: 1, RefusedOther: 2, NoMemory: 3 });

// The kinds of choice whose names the binding gives (quorvane_names).
const NameKinds = ['formats', 'orders', 'symbols', 'selections', 'questions'];

// A name the binding does not know is the page's own fault, never the user's.
function known(names, name, what) {
  if (!names.includes(name)) throw new Error(`unknown ${what}: ${name}`);
  return name;
}

const MessageBytes = 128;
const HeaderBytes = 64;
const utf8 = new TextEncoder();
const text = new TextDecoder();

// The pane's view as the window shows it: its order, T and F, no steps.
export const WindowView = Object.freeze({ order: 'first-fastest', trueFirst: false, symbols: 'TF', steps: false });

// The WebAssembly binary, from the build's base64 of its gzip.
export async function unpackCore(gzipBase64) {
  const bytes = atob(gzipBase64);
  const packed = new Uint8Array(bytes.length);
  for (let i = 0; i < bytes.length; ++i) packed[i] = bytes.charCodeAt(i);
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(unpacked).arrayBuffer());
}

// The binary is given, so the glue's own way of finding its file, which a
// worker made from a blob: address cannot take, is never used.
export async function loadCore(wasmBinary) {
  return new Core(await createCore({ wasmBinary, locateFile: (name) => name }));
}

class Core {
  constructor(module) {
    this.module = module;
    // One request at a time: the slot for the table pointer, then the message.
    this.scratch = module._malloc(4 + MessageBytes);
    this.memoryMessage = this.string(module._quorvane_memory_message(), MessageBytes);
    // The names of the formats, orders, symbols, selections and questions, as
    // the binding takes them: { formats: ['text', ...], ... }.
    this.names = Object.fromEntries(NameKinds.map((kind, number) => [kind, this.nameList(number)]));
  }

  nameList(kind) {
    return nulList(this.module, this.module._quorvane_names(kind));
  }

  // The field's text read in the common notations (engine/notation.h):
  // { text, origins, typedLength }, origins[i] the [start, end) of the typed
  // text (in its own indices, as a field counts) that byte i of text was read
  // from; null when the module's memory was refused.
  translate(typed) {
    const m = this.module;
    const bytes = utf8.encode(typed);
    const at = m._malloc(bytes.length + 1);
    const originsAt = m._malloc(8 * Math.max(1, bytes.length));
    try {
      if (!at || !originsAt) return null;
      m.HEAPU8.set(bytes, at);
      m.HEAPU8[at + bytes.length] = 0;
      const length = m._quorvane_translate(at, at, originsAt);
      if (length < 0) return null;
      const text = this.string(at, length + 1);
      // A typed byte's index in the typed string.
      const indexOf = new Uint32Array(bytes.length + 1);
      let index = 0;
      for (let byte = 0; byte <= bytes.length; ++byte) {
        indexOf[byte] = index;
        if (byte < bytes.length && (bytes[byte] & 0xc0) !== 0x80) index += bytes[byte] >= 0xf0 ? 2 : 1;
      }
      const pairs = m.HEAPU32.subarray(originsAt >> 2, (originsAt >> 2) + 2 * length);
      const origins = [];
      for (let i = 0; i < length; ++i) origins.push([indexOf[pairs[2 * i]], indexOf[pairs[2 * i + 1]]]);
      return { text, origins, typedLength: typed.length };
    } finally {
      if (at) m._free(at);
      if (originsAt) m._free(originsAt);
    }
  }

  // Where the last request's message is in the text it was given, in its
  // bytes: { start, end }, or null when the core did not say.
  messagePlace() {
    const start = this.module._quorvane_message_place(0);
    return start < 0 ? null : { start, end: this.module._quorvane_message_place(1) };
  }

  // The table of the field's text in a view ({ order, trueFirst, symbols,
  // steps }, the window's by default; steps: a column per step before
  // Result), or why there is none: { outcome, message, table }. A
  // function's source (withFunction) has no steps.
  open(expression, { order, trueFirst, symbols, steps } = WindowView) {
    if (typeof expression !== 'string') return this.openFunction(expression, { order, trueFirst, symbols });
    const names = [known(this.names.orders, order, 'order'), known(this.names.symbols, symbols, 'symbols')];
    const opened = this.withStrings(names, ([orderAt, symbolsAt]) => this.request(expression, (input, slot, messageAt) =>
      this.module._quorvane_open(input, orderAt, Number(Boolean(trueFirst)), symbolsAt, Number(Boolean(steps)), slot, messageAt)));
    const { outcome, message, pointer } = opened ?? this.refused();
    return { outcome, message, table: pointer ? new Table(this, pointer, ExpressionTable) : null };
  }

  // The table of the field's text in a format, as quorvane-cli writes it to
  // standard output with the same options, or why there is none:
  // { outcome, message, exported }. options: { format (a name of the core's),
  // order ('first-fastest' or 'first-slowest'), trueFirst, symbols ('TF' or
  // '10'), only ('all', 'true' or 'false'), steps (a column per step before
  // Result, as quorvane-cli --steps; in pla and verilog with every row only) }.
  // A function's source has no steps.
  openExport(expression, { format, order, trueFirst, symbols, only, steps = false }) {
    if (typeof expression !== 'string') return this.openFunctionExport(expression, { format, order, trueFirst, symbols, only });
    const { formats, orders, symbols: symbolSets, selections } = this.names;
    const names = [known(formats, format, 'format'), known(orders, order, 'order'),
      known(symbolSets, symbols, 'symbols'), known(selections, only, 'selection')];
    const opened = this.withStrings(names, ([formatAt, orderAt, symbolsAt, onlyAt]) =>
      this.request(expression, (input, slot, messageAt) => this.module._quorvane_export_open(
        input, formatAt, orderAt, Number(Boolean(trueFirst)), symbolsAt, onlyAt, Number(Boolean(steps)), slot, messageAt)));
    const { outcome, message, pointer } = opened ?? this.refused();
    return { outcome, message, exported: pointer ? new Export(this, pointer, ExpressionExport) : null };
  }

  // The answer to a question ('summary', 'equivalent', 'sop' or 'pos') about
  // the expression, other the second expression of 'equivalent':
  // { text, omitted, message, about }. text is what quorvane-cli prints, cut
  // to its first megabyte when longer (omitted counts the bytes left out); or
  // message says why there is none, and about which expression was rejected
  // ('main' or 'other'; null for the memory message).
  answer(expression, question, other = '') {
    if (typeof expression !== 'string') return this.answerFunction(expression, question);
    const m = this.module;
    const asked = known(this.names.questions, question, 'question');
    const opened = this.withStrings([other, asked], ([otherAt, askedAt]) =>
      this.request(expression, (input, slot, messageAt) => m._quorvane_answer(input, otherAt, askedAt, slot, messageAt)));
    const { outcome, message, pointer } = opened ?? this.refused(Answered.NoMemory);
    if (!pointer) {
      const about = { [Answered.Refused]: 'main', [Answered.RefusedOther]: 'other' }[outcome] ?? null;
      return { text: null, omitted: 0, message, about };
    }
    return this.answerText(pointer);
  }

  // The text of the answer at pointer, which is closed: { text, omitted, message, about }.
  answerText(pointer) {
    const m = this.module;
    const kept = m._quorvane_answer_kept(pointer);
    const at = m._quorvane_answer_text(pointer);
    const answer = text.decode(m.HEAPU8.subarray(at, at + kept));
    const omitted = m._quorvane_answer_bytes(pointer) - kept;
    m._quorvane_answer_close(pointer);
    return { text: answer, omitted, message: '', about: null };
  }

  // A function of several outputs, as quorvane-cli -e EXPR -e EXPR or
  // --from FILE makes it: source is { expressions: [TEXT, ...] } (in the
  // core's own words) or { file: { name, bytes }, outputs } (bytes a
  // Uint8Array; outputs: the output columns of a csv, tsv or text table).
  // Calls make(pointer) with the function, which it may empty, and closes it:
  // { made } with what make gave, or { message, rejected } saying why there
  // is no function (rejected: the index of the expression refused, or -1).
  withFunction(source, make) {
    const m = this.module;
    const function_ = this.functionOf(source);
    if (function_ === null) return { made: null, message: this.memoryMessage, rejected: -1 };
    if (!function_) {
      return { made: null, message: cText(m, m._quorvane_function_message()).value, rejected: m._quorvane_function_rejected() };
    }
    try {
      return { made: make(function_), message: '', rejected: -1 };
    } finally {
      m._quorvane_function_close(function_);
    }
  }

  // The function's pointer, or 0 (the binding's message says why); null when
  // the page's own copy was refused.
  functionOf(source) {
    const m = this.module;
    if (source.expressions) {
      const bytes = utf8.encode(source.expressions.map((expression) => `${expression}\0`).join(''));
      const at = m._malloc(bytes.length);
      if (!at) return null;
      try {
        m.HEAPU8.set(bytes, at);
        return m._quorvane_function_of_expressions(at, source.expressions.length);
      } finally {
        m._free(at);
      }
    }
    const { name, bytes } = source.file;
    const at = m._malloc(Math.max(1, bytes.length));
    if (!at) return null;
    try {
      m.HEAPU8.set(bytes, at);
      return this.withStrings([name], ([nameAt]) => m._quorvane_function_of_file(at, bytes.length, nameAt, source.outputs ?? 0));
    } finally {
      m._free(at);
    }
  }

  // As open, for a function's source (withFunction): { outcome, message, table, rejected }.
  openFunction(source, { order, trueFirst, symbols }) {
    const names = [known(this.names.orders, order, 'order'), known(this.names.symbols, symbols, 'symbols')];
    return this.madeOf(source, (function_) => this.withStrings(names, ([orderAt, symbolsAt]) =>
      this.module._quorvane_function_table(function_, orderAt, Number(Boolean(trueFirst)), symbolsAt)), 'table',
    (pointer) => new Table(this, pointer, FunctionTable));
  }

  // As openExport, for a function's source: { outcome, message, exported, rejected }.
  openFunctionExport(source, { format, order, trueFirst, symbols, only }) {
    const { formats, orders, symbols: symbolSets, selections } = this.names;
    const names = [known(formats, format, 'format'), known(orders, order, 'order'),
      known(symbolSets, symbols, 'symbols'), known(selections, only, 'selection')];
    return this.madeOf(source, (function_) => this.withStrings(names, ([formatAt, orderAt, symbolsAt, onlyAt]) =>
      this.module._quorvane_function_export(function_, formatAt, orderAt, Number(Boolean(trueFirst)), symbolsAt, onlyAt)), 'exported',
    (pointer) => new Export(this, pointer, FunctionExport));
  }

  // What make(function) made of the source's function, wrapped, under key:
  // NewTable; Nothing for a function without inputs; Kept with the message
  // for a function refused.
  madeOf(source, make, key, wrap) {
    const { made, message, rejected } = this.withFunction(source, (function_) => ({
      inputs: this.module._quorvane_function_inputs(function_), pointer: make(function_) }));
    if (!made) return { outcome: Outcome.Kept, message, [key]: null, rejected };
    if (made.inputs === 0) return { outcome: Outcome.Nothing, message: '', [key]: null, rejected: -1 };
    if (!made.pointer) return { outcome: Outcome.Kept, message: this.memoryMessage, [key]: null, rejected: -1 };
    return { outcome: Outcome.NewTable, message: '', [key]: wrap(made.pointer), rejected: -1 };
  }

  // As answer, for a function's source and a question of summary, sop, pos and map.
  answerFunction(source, question) {
    const { made, message } = this.withFunction(source, (function_) => {
      const asked = this.cString(question);
      if (!asked) return 0;
      try {
        return this.module._quorvane_function_answer(function_, asked);
      } finally {
        this.module._free(asked);
      }
    });
    if (made === null) return { text: null, omitted: 0, message, about: 'main' };
    if (!made) return { text: null, omitted: 0, message: this.memoryMessage, about: null };
    return this.answerText(made);
  }

  // Calls body with NUL-terminated copies of the values in the module's
  // memory, freed afterwards; null when one was refused.
  withStrings(values, body) {
    const pointers = values.map((value) => this.cString(value));
    try {
      return pointers.includes(0) ? null : body(pointers);
    } finally {
      for (const at of pointers) if (at) this.module._free(at);
    }
  }

  // What a request gives when the page's own copies were refused.
  refused(outcome = Outcome.Kept) {
    return { outcome, message: this.memoryMessage, pointer: 0 };
  }

  // A NUL-terminated UTF-8 copy of value in the module's memory (0 when
  // refused), for the caller to free.
  cString(value) {
    const m = this.module;
    const bytes = utf8.encode(value);
    const at = m._malloc(bytes.length + 1);
    if (!at) return 0;
    m.HEAPU8.set(bytes, at);
    m.HEAPU8[at + bytes.length] = 0;
    return at;
  }

  // Calls open(text, slot, message) with the expression as a NUL-terminated
  // UTF-8 text: { outcome, message, pointer }, the pointer it left in the
  // slot; null when the copy was refused.
  request(expression, open) {
    const m = this.module;
    const opened = this.withStrings([expression], ([input]) => open(input, this.scratch, this.scratch + 4));
    if (opened === null) return null;
    return { outcome: opened, message: this.string(this.scratch + 4, MessageBytes), pointer: m.HEAPU32[this.scratch >> 2] };
  }

  // The NUL-terminated UTF-8 text at pointer.
  string(pointer, limit) {
    const heap = this.module.HEAPU8;
    let end = pointer;
    while (end < pointer + limit && heap[end] !== 0) ++end;
    return text.decode(heap.subarray(pointer, end));
  }
}

// The NUL-terminated text at pointer, and where its NUL is.
function cText(module, pointer) {
  let end = pointer;
  while (module.HEAPU8[end] !== 0) ++end;
  return { value: text.decode(module.HEAPU8.subarray(pointer, end)), end };
}

// The texts at pointer, each followed by a NUL, up to an empty one.
function nulList(module, pointer) {
  const names = [];
  for (let at = pointer; module.HEAPU8[at] !== 0;) {
    const { value, end } = cText(module, at);
    names.push(value);
    at = end + 1;
  }
  return names;
}

// The binding's calls of an expression's table and export, and of a function's.
const ExpressionTable = {
  variables: (m, pointer) => m._quorvane_variables(pointer),
  blockBytes: (m, pointer) => m._quorvane_block_bytes(pointer),
  blocks: (m, pointer, first, count, out) => m._quorvane_blocks(pointer, first, count, out),
  close: (m, pointer) => m._quorvane_close(pointer),
  columns: (m, pointer) => nulList(m, m._quorvane_columns(pointer)),
  legend: (m, pointer) => cText(m, m._quorvane_legend(pointer)).value.split('\n').filter(Boolean).map((line) => {
    const space = line.indexOf(' ');
    return { name: line.slice(0, space), text: line.slice(space + 1) };
  }),
  // The header, or null when its buffer was refused.
  header(m, pointer) {
    const header = m._malloc(HeaderBytes);
    if (!header) return null;
    const line = text.decode(m.HEAPU8.subarray(header, header + m._quorvane_header(pointer, header)));
    m._free(header);
    return line;
  },
};

const ExpressionExport = {
  pieceBytes: (m, pointer) => m._quorvane_export_piece_bytes(pointer),
  next: (m, pointer, out, capacity) => m._quorvane_export_next(pointer, out, capacity),
  close: (m, pointer) => m._quorvane_export_close(pointer),
};

const FunctionTable = {
  variables: (m, pointer) => m._quorvane_function_variables(pointer),
  blockBytes: (m, pointer) => m._quorvane_function_block_bytes(pointer),
  blocks: (m, pointer, first, count, out) => m._quorvane_function_blocks(pointer, first, count, out),
  close: (m, pointer) => m._quorvane_function_table_close(pointer),
  header: (m, pointer) => cText(m, m._quorvane_function_header(pointer)).value,
  // A function's names hold no space (IsName), and it has no steps.
  columns: (m, pointer) => cText(m, m._quorvane_function_header(pointer)).value.split(/ +/),
  legend: () => [],
};

const FunctionExport = {
  pieceBytes: (m, pointer) => m._quorvane_function_export_piece_bytes(pointer),
  next: (m, pointer, out, capacity) => m._quorvane_function_export_next(pointer, out, capacity),
  close: (m, pointer) => m._quorvane_function_export_close(pointer),
};

// The table's lines, its columns' names (the variables, the steps, Result)
// and the legend of its numbered steps: [{ name, text }] ("[1]" and the step
// as read), empty without them.
export class Table {
  // calls: the binding's calls of this kind of table.
  constructor(core, pointer, calls) {
    const m = core.module;
    this.module = m;
    this.calls = calls;
    this.memoryMessage = core.memoryMessage;
    this.pointer = pointer;
    this.variables = calls.variables(m, pointer);
    this.rowsPerBlock = Math.min(64, 2 ** this.variables);
    this.blockCount = 2 ** this.variables / this.rowsPerBlock;
    this.blockBytes = calls.blockBytes(m, pointer);
    this.header = calls.header(m, pointer);
    if (this.header === null) {
      calls.close(m, pointer);
      throw new Error(core.memoryMessage);
    }
    this.lineCount = 2 ** this.variables + 1;  // the header and the rows
    this.columns = calls.columns(m, pointer);
    this.legend = calls.legend(m, pointer);
    this.buffer = 0;
    this.bufferBytes = 0;
  }

  // Lines first to first + count - 1 of the text: 0 is the header, then the rows.
  lines(first, count) {
    const last = Math.min(first + count, this.lineCount) - 1;
    const lines = [];
    if (first === 0) lines.push(this.header);
    const firstRow = Math.max(first, 1) - 1;
    const lastRow = last - 1;
    if (lastRow < firstRow) return lines;
    const firstBlock = Math.floor(firstRow / this.rowsPerBlock);
    const blocks = Math.floor(lastRow / this.rowsPerBlock) - firstBlock + 1;
    // Each row is CR LF, the values and the result.
    const rows = text.decode(this.writeBlocks(firstBlock, blocks)).split('\r\n');
    const skip = firstRow - firstBlock * this.rowsPerBlock + 1;
    return lines.concat(rows.slice(skip, skip + lastRow - firstRow + 1));
  }

  // The bytes of a table without steps as the window saves them (the window
  // has no steps), in chunks of about chunkBytes;
  // each chunk is a fresh copy.
  *chunks(chunkBytes) {
    const perChunk = Math.max(1, Math.floor(chunkBytes / this.blockBytes));
    for (let block = 0; block < this.blockCount; block += perChunk) {
      const rows = this.writeBlocks(block, Math.min(perChunk, this.blockCount - block));
      if (block > 0) {
        yield rows.slice();
        continue;
      }
      const header = utf8.encode(this.header);
      const first = new Uint8Array(header.length + rows.length);
      first.set(header);
      first.set(rows, header.length);
      yield first;
    }
  }

  close() {
    if (this.buffer) this.module._free(this.buffer);
    this.calls.close(this.module, this.pointer);
    this.pointer = 0;
  }

  // The rows of count blocks from first, as a view of the module's memory that
  // stays valid until the next call.
  writeBlocks(first, count) {
    const m = this.module;
    const bytes = count * this.blockBytes;
    if (bytes > this.bufferBytes) {
      if (this.buffer) m._free(this.buffer);
      this.buffer = m._malloc(bytes);
      if (!this.buffer) {
        this.bufferBytes = 0;
        throw new Error(this.memoryMessage);
      }
      this.bufferBytes = bytes;
    }
    const written = this.calls.blocks(m, this.pointer, first, count, this.buffer);
    return m.HEAPU8.subarray(this.buffer, this.buffer + written);
  }
}

export class Export {
  // calls: the binding's calls of this kind of export.
  constructor(core, pointer, calls) {
    this.module = core.module;
    this.calls = calls;
    this.memoryMessage = core.memoryMessage;
    this.pointer = pointer;
    this.pieceBytes = calls.pieceBytes(this.module, pointer);
    this.buffer = 0;
  }

  // The export's bytes, in chunks of about chunkBytes (the header and the
  // footer each one of their own); each chunk is a fresh copy. Once only.
  *chunks(chunkBytes) {
    const m = this.module;
    const bytes = Math.max(chunkBytes, this.pieceBytes);
    this.buffer = m._malloc(bytes);
    if (!this.buffer) throw new Error(this.memoryMessage);
    for (let length; (length = this.calls.next(m, this.pointer, this.buffer, bytes)) >= 0; ) {
      if (length > 0) yield m.HEAPU8.slice(this.buffer, this.buffer + length);
    }
  }

  close() {
    if (this.buffer) this.module._free(this.buffer);
    this.calls.close(this.module, this.pointer);
    this.pointer = 0;
  }
}
