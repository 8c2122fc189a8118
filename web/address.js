// The page's state in the address's fragment, so that a link, a reload, back
// and forward give the same table: #e=EXPRESSION&vs=OTHER&order=first-slowest
// &symbols=10&steps=1&map=1, each option left out at its default (vs: the
// expression compared with). Nothing of it is ever sent: a fragment stays in
// the browser.

export const DefaultState = Object.freeze({ expression: '', compare: '', order: 'first-fastest', symbols: 'TF', steps: false, map: false });

const Orders = ['first-fastest', 'first-slowest'];
const SymbolSets = ['TF', '10'];

// The state a fragment holds; what it does not hold, or holds wrong, is the default.
export function readAddress(fragment) {
  const params = new URLSearchParams(fragment.replace(/^#/, ''));
  const pick = (name, allowed) => (allowed.includes(params.get(name)) ? params.get(name) : DefaultState[name]);
  return {
    expression: params.get('e') ?? '',
    compare: params.get('vs') ?? '',
    order: pick('order', Orders),
    symbols: pick('symbols', SymbolSets),
    steps: params.get('steps') === '1',
    map: params.get('map') === '1',
  };
}

export function addressOf(state) {
  const params = new URLSearchParams();
  if (state.expression) params.set('e', state.expression);
  if (state.compare) params.set('vs', state.compare);
  for (const name of ['order', 'symbols']) if (state[name] !== DefaultState[name]) params.set(name, state[name]);
  for (const name of ['steps', 'map']) if (state[name]) params.set(name, '1');
  const fragment = params.toString();
  return fragment ? `#${fragment}` : '';
}
