#pragma once
// Turns typed text into the evaluator's compact form: upper case, one character
// per operator, no spaces; and rejects anything outside the expression alphabet.

#include <array>
#include <string_view>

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
// longer than the pattern.
void ReplaceAll(char* text, std::string_view pattern, std::string_view replacement);

// Normalises the NUL-terminated text in place. Returns false after showing
// "Invalid character: X" (no owner) for the first character outside the alphabet;
// an empty result is valid.
bool PrepareExpression(char* text, WarningSink& warnings);
