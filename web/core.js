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
  // Result), or why there is none: { outcome, message, table }.
  open(expression, { order, trueFirst, symbols, steps } = WindowView) {
    const names = [known(this.names.orders, order, 'order'), known(this.names.symbols, symbols, 'symbols')];
    const opened = this.withStrings(names, ([orderAt, symbolsAt]) => this.request(expression, (input, slot, messageAt) =>
      this.module._quorvane_open(input, orderAt, Number(Boolean(trueFirst)), symbolsAt, Number(Boolean(steps)), slot, messageAt)));
    const { outcome, message, pointer } = opened ?? this.refused();
    return { outcome, message, table: pointer ? new Table(this, pointer) : null };
  }

  // The table of the field's text in a format, as quorvane-cli writes it to
  // standard output with the same options, or why there is none:
  // { outcome, message, exported }. options: { format (a name of the core's),
  // order ('first-fastest' or 'first-slowest'), trueFirst, symbols ('TF' or
  // '10'), only ('all', 'true' or 'false'), steps (a column per step before
  // Result, as quorvane-cli --steps; in pla and verilog with every row only) }.
  openExport(expression, { format, order, trueFirst, symbols, only, steps = false }) {
    const { formats, orders, symbols: symbolSets, selections } = this.names;
    const names = [known(formats, format, 'format'), known(orders, order, 'order'),
      known(symbolSets, symbols, 'symbols'), known(selections, only, 'selection')];
    const opened = this.withStrings(names, ([formatAt, orderAt, symbolsAt, onlyAt]) =>
      this.request(expression, (input, slot, messageAt) => this.module._quorvane_export_open(
        input, formatAt, orderAt, Number(Boolean(trueFirst)), symbolsAt, onlyAt, Number(Boolean(steps)), slot, messageAt)));
    const { outcome, message, pointer } = opened ?? this.refused();
    return { outcome, message, exported: pointer ? new Export(this, pointer) : null };
  }

  // The answer to a question ('summary', 'equivalent', 'sop' or 'pos') about
  // the expression, other the second expression of 'equivalent':
  // { text, omitted, message, about }. text is what quorvane-cli prints, cut
  // to its first megabyte when longer (omitted counts the bytes left out); or
  // message says why there is none, and about which expression was rejected
  // ('main' or 'other'; null for the memory message).
  answer(expression, question, other = '') {
    const m = this.module;
    const asked = known(this.names.questions, question, 'question');
    const opened = this.withStrings([other, asked], ([otherAt, askedAt]) =>
      this.request(expression, (input, slot, messageAt) => m._quorvane_answer(input, otherAt, askedAt, slot, messageAt)));
    const { outcome, message, pointer } = opened ?? this.refused(Answered.NoMemory);
    if (!pointer) {
      const about = { [Answered.Refused]: 'main', [Answered.RefusedOther]: 'other' }[outcome] ?? null;
      return { text: null, omitted: 0, message, about };
    }
    const kept = m._quorvane_answer_kept(pointer);
    const at = m._quorvane_answer_text(pointer);
    const answer = text.decode(m.HEAPU8.subarray(at, at + kept));
    const omitted = m._quorvane_answer_bytes(pointer) - kept;
    m._quorvane_answer_close(pointer);
    return { text: answer, omitted, message: '', about: null };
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

// The table's lines, its columns' names (the variables, the steps, Result)
// and the legend of its numbered steps: [{ name, text }] ("[1]" and the step
// as read), empty without them.
export class Table {
  constructor(core, pointer) {
    const m = core.module;
    this.module = m;
    this.memoryMessage = core.memoryMessage;
    this.pointer = pointer;
    this.variables = m._quorvane_variables(pointer);
    this.rowsPerBlock = Math.min(64, 2 ** this.variables);
    this.blockCount = 2 ** this.variables / this.rowsPerBlock;
    this.blockBytes = m._quorvane_block_bytes(pointer);
    const header = m._malloc(HeaderBytes);
    if (!header) {
      m._quorvane_close(pointer);
      throw new Error(core.memoryMessage);
    }
    this.header = text.decode(m.HEAPU8.subarray(header, header + m._quorvane_header(pointer, header)));
    m._free(header);
    this.lineCount = 2 ** this.variables + 1;  // the header and the rows
    this.columns = nulList(m, m._quorvane_columns(pointer));
    this.legend = cText(m, m._quorvane_legend(pointer)).value.split('\n').filter(Boolean).map((line) => {
      const space = line.indexOf(' ');
      return { name: line.slice(0, space), text: line.slice(space + 1) };
    });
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
    this.module._quorvane_close(this.pointer);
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
    const written = m._quorvane_blocks(this.pointer, first, count, this.buffer);
    return m.HEAPU8.subarray(this.buffer, this.buffer + written);
  }
}

export class Export {
  constructor(core, pointer) {
    this.module = core.module;
    this.memoryMessage = core.memoryMessage;
    this.pointer = pointer;
    this.pieceBytes = this.module._quorvane_export_piece_bytes(pointer);
    this.buffer = 0;
  }

  // The export's bytes, in chunks of about chunkBytes (the header and the
  // footer each one of their own); each chunk is a fresh copy. Once only.
  *chunks(chunkBytes) {
    const m = this.module;
    const bytes = Math.max(chunkBytes, this.pieceBytes);
    this.buffer = m._malloc(bytes);
    if (!this.buffer) throw new Error(this.memoryMessage);
    for (let length; (length = m._quorvane_export_next(this.pointer, this.buffer, bytes)) >= 0; ) {
      if (length > 0) yield m.HEAPU8.slice(this.buffer, this.buffer + length);
    }
  }

  close() {
    if (this.buffer) this.module._free(this.buffer);
    this.module._quorvane_export_close(this.pointer);
    this.pointer = 0;
  }
}
