#pragma once
// Common notations read as Quorvane's own words: the operators of textbooks
// and programming languages, and 1 and 0 for T and F, rewritten into the
// language the normaliser reads. Each rewriting is no longer than what it
// replaces, so a translation fits wherever the typed text did. Beside the
// text, the translation says where in the typed text each of its bytes was
// read from, so that a place in the translated text (a message's) can be
// given in the text as typed.
//
//   implies      ->  =>  →  ⇒  ⊃          read as >
//   equivalence  <->  <=>  ↔  ⇔  ≡         read as =
//   and          ∧  ·  *  &&              read as &
//   or           ∨  +  ||                 read as |
//   not          ¬  ~                     read as !
//   xor          ⊕                        read as ^
//   constants    1  0                     read as T and F
//
// Everything else, the core's own words included, is kept as typed.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/typed_span.h"

enum class Notation { Quorvane, Common };

struct Translation {
    std::string text;                 // in Quorvane's own words
    std::vector<TypedSpan> origins;   // origins[i]: the typed bytes that text[i] was read from
};

Translation TranslateCommonNotation(std::string_view typed);

// The typed bytes that the translated bytes [start, end) were read from; a
// span at the text's end (start == end == text.size()) is the typed text's end.
TypedSpan TypedSpanOf(const Translation& translation, TypedSpan translated, std::size_t typedLength);
