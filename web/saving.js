// Saving a table's bytes: Save Output's text, byte for byte as the window
// saves it (CR LF between lines, nothing after the last row), proposed as
// Output1.txt every time, and the exports of the formats. They are written a
// chunk at a time and never held as one string: into the chosen file where
// the browser lets the page write files, otherwise into a download assembled
// from the chunks.

export const WriteError = 'There was an error writing to the file.';
const ChunkBytes = 1 << 20;
const PartBytes = 64 << 20;  // chunks are gathered into a Blob of this size, then let go
const SliceMs = 30;          // the longest the page goes without yielding

// Save Output's file.
export const OutputFile = Object.freeze({ name: 'Output1.txt', description: 'Text Files (*.txt)', type: 'text/plain' });

// A message to itself lets the page handle its events; unlike a timer, it is
// not slowed down while the tab is in the background. Each wait has a channel
// of its own, so that saves under way at once each get their own answer.
const yieldToPage = () =>
  new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });

// Writes the chunks of source (a core.js Table or Export, closed afterwards)
// into a file: { name, description (the file picker's, "Text Files (*.txt)"),
// type (its MIME type) }, the extension being the name's. warn(text) shows a
// message. Resolves when the file is written, or when the user has cancelled.
export async function saveFile(source, file, warn) {
  try {
    if (window.showSaveFilePicker) await saveToFile(source, file);
    else await download(source, file);
  } catch (error) {
    if (error?.name !== 'AbortError') await warn(WriteError);
  } finally {
    source.close();
  }
}

function pickerOptions({ name, description, type }) {
  const extension = name.match(/\.[^.]+$/)?.[0];
  const types = extension ? [{ description, accept: { [type]: [extension] } }] : [];
  return { suggestedName: name, types };
}

async function saveToFile(source, file) {
  let handle;
  try {
    handle = await window.showSaveFilePicker(pickerOptions(file));
  } catch (error) {
    if (error?.name === 'AbortError') throw error;
    return download(source, file);  // the browser lets this page write no file
  }
  const writable = await handle.createWritable();
  try {
    for (const chunk of source.chunks(ChunkBytes)) await writable.write(chunk);
    await writable.close();
  } catch (error) {
    // The file keeps its old content: nothing is committed before close().
    await writable.abort().catch(() => {});
    throw error;
  }
}

async function download(source, { name, type }) {
  const parts = [];
  let chunks = [];
  let chunkBytes = 0;
  let slice = performance.now();
  for (const chunk of source.chunks(ChunkBytes)) {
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
  const file = new Blob(parts, { type });
  // A Blob beyond what the browser will store reads back as an error.
  await file.slice(-1).arrayBuffer();
  const url = URL.createObjectURL(file);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}
