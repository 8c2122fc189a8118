// The answers' worker: the core's questions (core.js answer) asked off the
// page's thread, so that a minimisation of minutes never holds the page. It
// is sent the WebAssembly binary first, then questions, answered in turn:
// { id, expression, question, other } gets back { id, text, omitted, message, about }.

import { loadCore } from './core.js';

let core = null;

self.onmessage = async ({ data }) => {
  if (data.binary) {
    core = loadCore(data.binary);
    return;
  }
  const { id, expression, question, other } = data;
  self.postMessage({ id, ...(await core).answer(expression, question, other) });
};
