// What the page says about a typed text before and after the core reads it.
// Before: a text too long for the field's 1000 characters, a character no one
// can see or that would end the text early (NUL, controls, format and space
// characters other than the space), and an empty field, each said with its
// count or its code point and place, since the core would cut, stop at or
// name it unseen. After: where in the typed text the core's message points,
// through the translation from the common notations.
// Places are counted in characters from 1, as a user counts them; spans are
// the field's own indices, for its underline.

export const MaxCharacters = 1000;

const Unseen = /[\p{Cc}\p{Cf}\p{Z}\p{Co}\p{Cs}\p{Cn}]/u;

const codePoint = (character) => `U+${character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`;

// The characters of text with the field's index of each: [{ character, index }].
function charactersOf(text) {
  const characters = [];
  let index = 0;
  for (const character of text) {
    characters.push({ character, index });
    index += character.length;
  }
  return characters;
}

// Why text cannot be asked of the core at all, or null:
// { message, span: { start, end } or null }.
export function refusal(text) {
  const characters = charactersOf(text);
  if (characters.length > MaxCharacters) {
    const cut = characters[MaxCharacters].index;
    return {
      message: `The expression has ${characters.length.toLocaleString('en')} characters; at most ${MaxCharacters.toLocaleString('en')} are read. Nothing was cut: shorten it.`,
      span: { start: cut, end: text.length },
    };
  }
  const unseen = characters.findIndex(({ character }) => character !== ' ' && Unseen.test(character));
  if (unseen >= 0) {
    const { character, index } = characters[unseen];
    return { message: `Invalid character: ${codePoint(character)} at ${unseen + 1}`, span: { start: index, end: index + character.length } };
  }
  if (text.trim() === '') return { message: 'Type an expression first, such as a and b.', span: null };
  return null;
}

// The field's span of a place the core gave in the bytes of the text it read
// (translation: core.js translate's), or null.
export function typedSpan({ origins, typedLength }, place) {
  if (!place) return null;
  const startOf = (byte) => (byte < origins.length ? origins[byte][0] : typedLength);
  const endOf = (byte) => (byte < origins.length ? origins[byte][1] : typedLength);
  const start = startOf(place.start);
  return { start, end: place.end > place.start ? endOf(place.end - 1) : start };
}

// The core's message with its place in the typed text (span, the field's
// indices, or null): underlined in the field, and for an invalid character
// also said, counted in characters.
export function placed(message, text, span) {
  if (!span) return { message, span: null };
  const invalid = message.startsWith('Invalid character: ');
  return { message: invalid ? `${message} at ${charactersOf(text.slice(0, span.start)).length + 1}` : message, span };
}

// A text that makes no table because it has no variable.
export const NoVariables = 'There is no table: the expression has no variables (a table needs a letter other than T and F, or [).';
