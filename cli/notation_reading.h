#pragma once
// The run's expressions read in the notation asked for: a text in the common
// notations is rewritten in place into Quorvane's own words, and what was
// typed is kept, so that a place the core gives in the rewritten text (a
// message's) can be shown in the text as typed.

#include <string_view>

#include "engine/notation.h"
#include "engine/typed_span.h"

// Reads the NUL-terminated text in the notation, in place (a translation is
// never longer).
void ReadInNotation(char* text, Notation notation);

// Where a text read in another notation was typed: the text and the place
// become the typed ones; a text read as typed keeps both.
void AsTyped(std::string_view& text, TypedSpan& at);
