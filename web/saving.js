// Save Output: the table's text, byte for byte as the window saves it (CR LF
// between lines, nothing after the last row), proposed as Output1.txt every
// time. It is written a chunk at a time and never held as one string: into the
// chosen file where the browser lets the page write files, otherwise into a
// download assembled from the chunks.

export const WriteError = 'There was an error writing to the file.';
const ChunkBytes = 1 << 20;
const PartBytes = 64 << 20;  // chunks are gathered into a Blob of this size, then let go
const SliceMs = 30;          // the longest the page goes without yielding

const pickerOptions = {
  suggestedName: 'Output1.txt',
  types: [{ description: 'Text Files (*.txt)', accept: { 'text/plain': ['.txt'] } }],
};

// A message to itself lets the page handle its events; unlike a timer, it is
// not slowed down while the tab is in the background.
const channel = new MessageChannel();
const yieldToPage = () =>
  new Promise((resolve) => {
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(null);
  });

// Writes table (a core.js Table, closed afterwards); warn(text) shows a
// message. Resolves when the file is written, or when the user has cancelled.
export async function saveOutput(table, warn) {
  try {
    if (window.showSaveFilePicker) await saveToFile(table);
    else await download(table);
  } catch (error) {
    if (error?.name !== 'AbortError') await warn(WriteError);
  } finally {
    table.close();
  }
}

async function saveToFile(table) {
  let file;
  try {
    file = await window.showSaveFilePicker(pickerOptions);
  } catch (error) {
    if (error?.name === 'AbortError') throw error;
    return download(table);  // the browser lets this page write no file
  }
  const writable = await file.createWritable();
  try {
    for (const chunk of table.chunks(ChunkBytes)) await writable.write(chunk);
    await writable.close();
  } catch (error) {
    // The file keeps its old content: nothing is committed before close().
    await writable.abort().catch(() => {});
    throw error;
  }
}

async function download(table) {
  const parts = [];
  let chunks = [];
  let chunkBytes = 0;
  let slice = performance.now();
  for (const chunk of table.chunks(ChunkBytes)) {
    chunks.push(chunk);
    chunkBytes += chunk.length;
    if (chunkBytes >= PartBytes) {
      parts.push(new Blob(chunks));
      chunks = [];
      chunkBytes = 0;
    }
    if (performance.now() - slice > SliceMs) {
      await yieldToPage();
      slice = performance.now();
    }
  }
  parts.push(new Blob(chunks));
  const file = new Blob(parts, { type: 'text/plain' });
  // A Blob beyond what the browser will store reads back as an error.
  await file.slice(-1).arrayBuffer();
  const url = URL.createObjectURL(file);
  const link = document.createElement('a');
  link.href = url;
  link.download = pickerOptions.suggestedName;
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}
