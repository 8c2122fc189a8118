/*
 * Rewrites common operator and constant spellings into one-character words in a single
 * left-to-right pass, recording for each output byte the typed bytes it came from. TypedSpanOf
 * then uses that record to turn a span of the translated text back into one of the typed text.
 */
#include "engine/notation.h"

#include <array>
#include <cstdint>

namespace {
struct Spelling {
    std::string_view typed;
    char read;  // the core's one-character word
};

// At each place the longest spelling that fits is taken: "<->" before "->",
// "&&" before a lone "&" is kept. The core's own "=>" and "<=>" are left as
// they are, which it reads the same.
constexpr std::array<Spelling, 20> Spellings{{
    {"\u2194", '='}, {"<->", '='}, {"\u21D4", '='}, {"\u2261", '='},
    {"->", '>'},  {"\u2192", '>'}, {"\u21D2", '>'}, {"\u2283", '>'},
    {"&&", '&'},  {"\u2227", '&'}, {"\u00B7", '&'}, {"*", '&'},
    {"||", '|'},  {"\u2228", '|'}, {"+", '|'},
    {"\u00AC", '!'}, {"~", '!'},
    {"\u2295", '^'},
    {"1", 'T'}, {"0", 'F'},
}};

const Spelling* SpellingAt(std::string_view rest) {
    const Spelling* found = nullptr;
    for (const Spelling& spelling : Spellings) {
        if (rest.starts_with(spelling.typed) && (!found || spelling.typed.size() > found->typed.size())) {
            found = &spelling;
        }
    }
    return found;
}
}  // namespace

Translation TranslateCommonNotation(std::string_view typed) {
    Translation translation;
    // Each step consumes at least one typed byte and emits exactly one, so the typed length is
    // enough room for both containers.
    translation.text.reserve(typed.size());
    translation.origins.reserve(typed.size());
    for (std::size_t at = 0; at < typed.size();) {
        const Spelling* spelling = SpellingAt(typed.substr(at));
        const std::size_t length = spelling ? spelling->typed.size() : 1;
        translation.text.push_back(spelling ? spelling->read : typed[at]);
        // For "A->B" the text becomes "A>B" with origins {0,1}, {1,3} and {3,4}.
        translation.origins.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(at + length)});
        at += length;
    }
    return translation;
}

TypedSpan TypedSpanOf(const Translation& translation, TypedSpan translated, std::size_t typedLength) {
    const auto& origins = translation.origins;
    const auto end = static_cast<std::uint32_t>(typedLength);
    // An index at or past the translated end maps to the typed length.
    const auto typedAt = [&](std::uint32_t at) { return at < origins.size() ? origins[at].start : end; };
    // An empty span stays empty, and returning here keeps the subtraction below from wrapping when
    // end is 0.
    if (translated.end <= translated.start) return {typedAt(translated.start), typedAt(translated.start)};
    const std::uint32_t last = translated.end - 1;
    // The end comes from the last byte covered, not the one after it: in "A>B" from "A->B", {1,2}
    // gives {1,3}.
    return {typedAt(translated.start), last < origins.size() ? origins[last].end : end};
}
