#pragma once
// Evaluates a normalised expression under one assignment by rewriting its text in
// place: each operator application becomes the 'T' or 'F' of its result, one
// precedence level at a time, until one operand is left.
//
// Precedence, tightest first; every binary level is left-associative:
//   !   not (prefix, on one operand or bracketed group)
//   &   and
//   | ^ or, exclusive or (one level, in text order)
//   >   implies
//   =   equivalence

#include <cstddef>

#include "engine/operand.h"
#include "engine/typed_span.h"

// The one exception of the engine. message points at a static text from
// Message::, never owned or freed; where is the place in the typed text it
// is about, when the text was compiled with its places (else empty).
struct MalformedException {
    const char* message;
    TypedSpan where;
};

// Returns the value of text (consumed: it is left rewritten) under the first
// `variables` of bindings. Throws MalformedException with the first error met. For a
// text whose letters are all bound, whether it fails and with which message
// depends on the text alone, never on the values.
bool Evaluate(char* text, VariableTable bindings, std::size_t variables);
