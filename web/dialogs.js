// The page's modal dialogs: the message box (the program's title as caption,
// an icon, the text and OK), the help, and the dialogs that hold a form. While
// one is open the page behind it is inert; when it closes, the focus goes back
// to where it was. Every text is set as text, never parsed as HTML.

let pending = Promise.resolve();  // one message box after the other
const closers = new WeakMap();    // an open dialog: how to close it

// Resolves, with the answer it was closed with, when the dialog has closed and
// the focus is back. The focus is put back at once, not on the dialog's close
// event, which comes a while later.
function openModal(dialog, focus) {
  const before = document.activeElement;
  return new Promise((resolve) => {
    closers.set(dialog, (answer) => {
      closers.delete(dialog);
      dialog.close();
      if (before?.isConnected && before !== document.body) before.focus();
      resolve(answer);
    });
    dialog.showModal();
    focus.focus();
  });
}

const closeModal = (dialog, answer) => closers.get(dialog)?.(answer);

// OK, or a form's submission (its default button, or Enter in a field),
// answers true; Cancel and Escape answer false. A form that stays open
// (data-stays-open) is submitted to its own listener, again and again.
for (const dialog of document.querySelectorAll('dialog')) {
  const form = dialog.querySelector('form');
  if (form) {
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      if (!('staysOpen' in dialog.dataset)) closeModal(dialog, true);
    });
  } else {
    dialog.querySelector('.ok').addEventListener('click', () => closeModal(dialog, true));
  }
  dialog.querySelector('.cancel')?.addEventListener('click', () => closeModal(dialog, false));
  dialog.addEventListener('cancel', (event) => {
    event.preventDefault();  // Escape: closed here, not by the browser
    closeModal(dialog, false);
  });
}

// Opens a dialog that holds a form, its first control focused. Resolves with
// true when the form is submitted, false when it is cancelled.
export function askForm(dialog) {
  if (dialog.open) return Promise.resolve(false);
  return openModal(dialog, dialog.querySelector('form').elements[0]);
}

// icon: 'warning' for the program's warnings, 'information' for About.
// choice: { ok, cancel }, the labels of a box that offers a command (OK is
// then that command, and Cancel or Escape declines). Resolves with true for
// OK, false otherwise.
export function showMessage(text, icon = 'warning', choice = null) {
  const dialog = document.getElementById('message');
  const ok = dialog.querySelector('.ok');
  const cancel = dialog.querySelector('.cancel');
  const answered = pending.then(() => {
    dialog.querySelector('.icon').className = `icon ${icon}`;
    dialog.setAttribute('role', icon === 'warning' ? 'alertdialog' : 'dialog');
    document.getElementById('message-text').textContent = text;
    ok.textContent = choice?.ok ?? 'OK';
    cancel.textContent = choice?.cancel ?? 'Cancel';
    cancel.hidden = !choice;
    return openModal(dialog, ok);
  });
  pending = answered.then(() => {});
  return answered;
}

// The help as the help file has it: topics of paragraphs and fixed-pitch lines.
function buildHelp(dialog, help) {
  document.getElementById('help-title').textContent = help.title;
  const topics = dialog.querySelector('.help-topics');
  const text = dialog.querySelector('.help-text');
  for (const topic of help.topics) {
    const heading = document.createElement('h3');
    heading.id = `help-topic-${topic.context}`;
    heading.textContent = topic.title;
    text.append(heading);
    let fixed = null;
    for (const block of topic.blocks) {
      if (!block.fixed) {
        fixed = null;
        const paragraph = document.createElement('p');
        paragraph.textContent = block.text;
        text.append(paragraph);
      } else if (fixed) {
        fixed.textContent += `\n${block.text}`;
      } else {
        fixed = document.createElement('pre');
        fixed.textContent = block.text;
        text.append(fixed);
      }
    }
    const link = document.createElement('button');
    link.type = 'button';
    link.textContent = topic.title;
    link.addEventListener('click', () => heading.scrollIntoView({ block: 'start' }));
    topics.append(link);
  }
}

// Opens the help at the topic of the given help context.
export function showHelp(help, context) {
  const dialog = document.getElementById('help');
  if (dialog.open) return Promise.resolve();
  const text = dialog.querySelector('.help-text');
  if (!text.hasChildNodes()) buildHelp(dialog, help);
  const opened = openModal(dialog, text);
  document.getElementById(`help-topic-${context}`)?.scrollIntoView({ block: 'start' });
  return opened;
}
