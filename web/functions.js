// Tables of several outputs: more expressions than the field's, each an
// output (Result1, Result2, ... as quorvane-cli -e EXPR -e EXPR has them),
// and files opened or dropped on the page, read by the core's readers as
// quorvane-cli --from FILE reads them. A file is read with the File API in
// the browser: nothing of it is sent anywhere.

// The extensions the readers know; a table file's last columns are outputs.
export const FileTypes = '.pla,.csv,.tsv,.json,.txt';
export const isTableFile = (name) => /\.(csv|tsv|txt)$/i.test(name);

// The fields of the outputs after the first, added with Add output, each with
// its Remove button; changed() is called when one is added or removed. The
// field's label says that it is Result1 while there are others.
export class OutputFields {
  constructor(list, addButton, fieldLabel, changed) {
    this.list = list;
    this.fieldLabel = fieldLabel;
    this.changed = changed;
    addButton.addEventListener('click', () => {
      this.add('').focus();
      changed();
    });
  }

  // The texts of the added fields, in order.
  texts() {
    return [...this.list.querySelectorAll('input')].map((input) => input.value);
  }

  set(texts) {
    this.list.replaceChildren();
    for (const text of texts) this.add(text);
  }

  // A new field holding text, numbered after the others; returns its input.
  add(text) {
    const item = document.createElement('li');
    const label = document.createElement('label');
    const input = document.createElement('input');
    const remove = document.createElement('button');
    Object.assign(input, { type: 'text', value: text, spellcheck: false, autocapitalize: 'off' });
    input.setAttribute('enterkeyhint', 'go');
    remove.type = 'button';
    remove.className = 'secondary';
    remove.textContent = 'Remove';
    remove.addEventListener('click', () => {
      item.remove();
      this.number();
      this.changed();
    });
    label.append(document.createElement('span'), input);
    item.append(label, remove);
    this.list.append(item);
    this.number();
    return input;
  }

  // The outputs are named as the table heads them.
  number() {
    const items = [...this.list.children];
    this.list.hidden = items.length === 0;
    this.fieldLabel.textContent = items.length ? 'Expression (Result1)' : 'Expression';
    items.forEach((item, k) => {
      item.querySelector('label span').textContent = `Result${k + 2}`;
      item.querySelector('.secondary').setAttribute('aria-label', `Remove Result${k + 2}`);
    });
  }
}

// A file as the core reads it: { name, bytes }.
export async function readFile(file) {
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
}

// Calls open(file) with the file dropped anywhere on the page; the page
// shows that it takes one while one is dragged over it.
export function takeDrops(target, open) {
  const carriesFile = (event) => [...(event.dataTransfer?.types ?? [])].includes('Files');
  target.addEventListener('dragover', (event) => {
    if (!carriesFile(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    target.classList.add('dropping');
  });
  target.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget) target.classList.remove('dropping');
  });
  target.addEventListener('drop', (event) => {
    target.classList.remove('dropping');
    const [file] = event.dataTransfer?.files ?? [];
    if (!file) return;
    event.preventDefault();
    open(file);
  });
}
