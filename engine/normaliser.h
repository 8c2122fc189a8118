#pragma once
// Turns typed text into the evaluator's compact form: upper case, one character
// per operator, no spaces; and rejects anything outside the expression alphabet.

#include <array>
#include <string_view>

#include "engine/typed_span.h"
#include "engine/warning.h"

struct Rewrite {
    std::string_view pattern;
    std::string_view replacement;  // always shorter than the pattern
};

// Applied in this order, each row to the result of the rows before it. The order
// matters: "<=>" before "=>", "!!" before "NOT", "XOR" before "OR", space last.
inline constexpr std::array<Rewrite, 12> RewriteTable{{
    {"<=>", "="},
    {"<==>", "="},
    {"==>", ">"},
    {"=>", ">"},
    {"!!", ""},
    {"AND", "&"},
    {"XOR", "^"},
    {"OR", "|"},
    {"NOT", "!"},
    {"EQUALS", "="},
    {"IMPLIES", ">"},
    {" ", ""},
}};

// Replaces every non-overlapping occurrence of pattern, left to right, in place.
// Text a replacement produced is not searched again. The replacement must not be
// longer than the pattern. With origins (one per character and one for the end),
// they move with the text: a replacement's characters come from the whole
// pattern, and a pattern replaced by nothing other than spaces (the double
// negation) joins the character after it, as part of the operand it stood before.
void ReplaceAll(char* text, std::string_view pattern, std::string_view replacement,
                TypedSpan* origins = nullptr);

// Where the characters of a normalised text came from in the typed one.
struct TypedPlaces {
    TypedSpan* origins;  // room for strlen(text) + 1: each character's, then the end's
    TypedSpan rejected;  // the invalid character, when the text is rejected
};

// Normalises the NUL-terminated text in place. Returns false after showing
// "Invalid character: X" (no owner) for the first character outside the alphabet;
// an empty result is valid. With places, also says where each character of the
// result came from, and where the invalid character was.
bool PrepareExpression(char* text, WarningSink& warnings, TypedPlaces* places = nullptr);
