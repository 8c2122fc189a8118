// The theme switch: as the system (the default), light or dark, in turn.
// The choice is kept in the browser's storage for the next visit, where the
// browser lets a page opened from disk keep any.

const Themes = [
  { name: 'auto', label: 'Auto' },
  { name: 'light', label: 'Light' },
  { name: 'dark', label: 'Dark' },
];
const Key = 'quorvane-theme';

function stored() {
  try {
    return localStorage.getItem(Key);
  } catch {
    return null;
  }
}

function store(name) {
  try {
    localStorage.setItem(Key, name);
  } catch {}  // a page that may keep nothing simply starts as the system next time
}

export function themeSwitch(button) {
  let at = Math.max(0, Themes.findIndex(({ name }) => name === stored()));
  const apply = () => {
    const { name, label } = Themes[at];
    if (name === 'auto') delete document.documentElement.dataset.theme;
    else document.documentElement.dataset.theme = name;
    button.querySelector('.theme-name').textContent = `Theme: ${label}`;
  };
  button.addEventListener('click', () => {
    at = (at + 1) % Themes.length;
    store(Themes[at].name);
    apply();
  });
  apply();
}
