// The menu bar: File (Save Output, and Export and Open, which the window lacks) and
// Help (Logic Operators, About), as the window has them. Like the window's it
// is no stop of the Tab key: it opens with F10 or Alt and the underlined
// letter (main.js), or a click. In an open menu the arrows move, Enter or
// Space chooses, Escape closes, and the focus goes back to where it was
// before the menu opened.

export class MenuBar {
  // run(command) carries out a chosen item's data-command.
  constructor(element, run) {
    this.element = element;
    this.run = run;
    this.titles = [...element.querySelectorAll('.menu-title')];
    this.openIndex = -1;
    this.before = null;  // what had the focus before the menu opened
    for (const [index, title] of this.titles.entries()) {
      title.addEventListener('click', () => (this.openIndex === index ? this.close(true) : this.open(index)));
      title.addEventListener('pointerenter', () => this.openIndex >= 0 && this.openIndex !== index && this.open(index));
    }
    element.addEventListener('pointerdown', () => this.remember());
    element.addEventListener('keydown', (event) => this.onKey(event));
    element.addEventListener('focusout', (event) => {
      if (!element.contains(event.relatedTarget)) this.close(false);
    });
    for (const item of element.querySelectorAll('[data-command]')) {
      item.addEventListener('click', () => this.choose(item));
    }
  }

  // The menu whose title underlines this letter, or -1.
  mnemonic(letter) {
    return this.titles.findIndex((title) => title.querySelector('u').textContent.toLowerCase() === letter.toLowerCase());
  }

  enable(command, enabled) {
    this.element.querySelector(`[data-command="${command}"]`).setAttribute('aria-disabled', String(!enabled));
  }

  get isOpen() {
    return this.openIndex >= 0;
  }

  remember() {
    if (!this.element.contains(document.activeElement)) this.before = document.activeElement;
  }

  // Opens menu index with its first item focused.
  open(index) {
    this.remember();
    this.titles.forEach((title, i) => {
      title.setAttribute('aria-expanded', String(i === index));
      this.menuOf(i).hidden = i !== index;
    });
    this.openIndex = index;
    this.itemsOf(index)[0].focus();
  }

  close(restoreFocus) {
    if (this.openIndex < 0) return;
    this.titles.forEach((title, i) => {
      title.setAttribute('aria-expanded', 'false');
      this.menuOf(i).hidden = true;
    });
    this.openIndex = -1;
    if (restoreFocus && this.before?.isConnected) this.before.focus();
  }

  choose(item) {
    if (item.getAttribute('aria-disabled') === 'true') return;
    this.close(true);
    this.run(item.dataset.command);
  }

  menuOf(index) {
    return this.titles[index].nextElementSibling;
  }

  itemsOf(index) {
    return [...this.menuOf(index).querySelectorAll('[role="menuitem"]')];
  }

  onKey(event) {
    if (this.openIndex < 0) return;
    const items = this.itemsOf(this.openIndex);
    const at = items.indexOf(document.activeElement);
    const step = (from, by, count) => (from + by + count) % count;
    switch (event.key) {
      case 'ArrowDown': items[step(at, 1, items.length)].focus(); break;
      case 'ArrowUp': items[step(Math.max(at, 0), -1, items.length)].focus(); break;
      case 'Home': items[0].focus(); break;
      case 'End': items[items.length - 1].focus(); break;
      case 'ArrowRight': this.open(step(this.openIndex, 1, this.titles.length)); break;
      case 'ArrowLeft': this.open(step(this.openIndex, -1, this.titles.length)); break;
      case 'Escape':
      case 'Tab':
        this.close(true);
        break;
      case 'Enter':
      case ' ':
        if (at >= 0) this.choose(items[at]);
        break;
      default:
        return;
    }
    event.preventDefault();
  }
}
