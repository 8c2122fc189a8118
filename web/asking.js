// Questions asked of the core in a worker of their own (worker.js): the page's
// thread only sends the question and shows the answer. cancel() ends the
// worker, the only way to stop a minimisation under way, and the next
// question starts a fresh one.

import workerSource from 'quorvane:worker';

export class Cancelled extends Error {
  constructor() {
    super('The question was cancelled.');
    this.name = 'Cancelled';
  }
}

// One worker script for every Asker of the page.
let workerUrl = null;

export class Asker {
  // binary: the core's WebAssembly binary (a Uint8Array), copied to each worker.
  constructor(binary) {
    this.binary = binary;
    this.worker = null;
    this.pending = new Map();  // id: { resolve, reject }
    this.nextId = 1;
  }

  get busy() {
    return this.pending.size > 0;
  }

  // Resolves with core.js answer's { text, omitted, message, about }; rejects
  // with Cancelled when cancel() comes first.
  answer(expression, question, other = '') {
    const id = this.nextId++;
    const asked = new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
    this.started().postMessage({ id, expression, question, other });
    return asked;
  }

  cancel() {
    this.worker?.terminate();
    this.worker = null;
    const pending = [...this.pending.values()];
    this.pending.clear();
    for (const { reject } of pending) reject(new Cancelled());
  }

  started() {
    if (this.worker) return this.worker;
    workerUrl ??= URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
    this.worker = new Worker(workerUrl, { name: 'Quorvane answers' });
    this.worker.onmessage = ({ data }) => {
      const asked = this.pending.get(data.id);
      this.pending.delete(data.id);
      asked?.resolve(data);
    };
    this.worker.onerror = (event) => {
      event.preventDefault();
      const pending = [...this.pending.values()];
      this.pending.clear();
      this.worker?.terminate();
      this.worker = null;
      for (const { reject } of pending) reject(new Error(event.message || 'The answers stopped.'));
    };
    this.worker.postMessage({ binary: this.binary });
    return this.worker;
  }
}
