// Common notations: each spelling, in a table of cases, gives the same table
// as the same expression in Quorvane's own words (both through the faithful
// evaluator's reference), and the places of the translated text lead back to
// the bytes typed.

#include <gtest/gtest.h>

#include <string>

#include "engine/notation.h"
#include "reference_table.h"

namespace {
struct Case {
    const char* typed;
    const char* ownWords;
};

const Case Cases[] = {
    {"a -> b", "a implies b"},       {"a => b", "a implies b"},     {"a \u2192 b", "a implies b"},
    {"a \u21D2 b", "a implies b"},   {"a \u2283 b", "a implies b"}, {"a <-> b", "a equals b"},
    {"a <=> b", "a equals b"},       {"a \u2194 b", "a equals b"},  {"a \u21D4 b", "a equals b"},
    {"a \u2261 b", "a equals b"},    {"a \u2227 b", "a and b"},     {"a \u00B7 b", "a and b"},
    {"a * b", "a and b"},            {"a && b", "a and b"},         {"a \u2228 b", "a or b"},
    {"a + b", "a or b"},             {"a || b", "a or b"},          {"\u00AC a", "not a"},
    {"~a", "not a"},                 {"a \u2295 b", "a xor b"},     {"a & 1", "a and T"},
    {"a | 0", "a or F"},             {"~(a+b)*c -> 0", "not (a or b) and c implies F"},
    {"a <-> b -> c", "a equals b implies c"}, {"p\u2227q\u2228\u00ACr", "p and q or not r"},
    {"a and b", "a and b"},          {"a implies !b", "a implies !b"},
};

TEST(NotationTest, EachSpellingGivesTheTableOfTheOwnWords) {
    for (const Case& c : Cases) {
        const Translation translation = TranslateCommonNotation(c.typed);
        const RecordingShell read = ReferenceBuild(translation.text);
        const RecordingShell own = ReferenceBuild(c.ownWords);
        EXPECT_TRUE(read.warnings.empty()) << c.typed << " read as " << translation.text;
        ASSERT_FALSE(own.outputs.empty()) << c.ownWords;
        EXPECT_EQ(read.outputs, own.outputs) << c.typed << " read as " << translation.text;
    }
}

TEST(NotationTest, NoTranslationIsLongerThanTheTypedText) {
    for (const Case& c : Cases) EXPECT_LE(TranslateCommonNotation(c.typed).text.size(), std::string(c.typed).size()) << c.typed;
}

TEST(NotationTest, EachTranslatedByteLeadsBackToWhatWasTyped) {
    const std::string typed = "a \u2192 ~b <-> 1";
    const Translation translation = TranslateCommonNotation(typed);
    ASSERT_EQ(translation.text, "a > !b = T");
    ASSERT_EQ(translation.origins.size(), translation.text.size());
    const struct {
        std::size_t at;
        std::string typed;
    } Places[] = {{0, "a"}, {2, "\u2192"}, {4, "~"}, {5, "b"}, {7, "<->"}, {9, "1"}};
    for (const auto& place : Places) {
        const TypedSpan span = translation.origins[place.at];
        EXPECT_EQ(typed.substr(span.start, span.end - span.start), place.typed) << place.at;
    }
    // A span over several translated bytes, and the text's end.
    const auto end = static_cast<std::uint32_t>(typed.size());
    EXPECT_EQ(TypedSpanOf(translation, {2, 6}, typed.size()), (TypedSpan{2, 8}));
    EXPECT_EQ(TypedSpanOf(translation, {10, 10}, typed.size()), (TypedSpan{end, end}));
}

TEST(NotationTest, TheCoresOwnWordsAndOtherCharactersStayAsTyped) {
    for (const char* kept : {"a <=> b => c", "a & b | !c ^ d = e > f", "a % b", "a \u00E9 b", "a < b", "a - b"}) {
        EXPECT_EQ(TranslateCommonNotation(kept).text, kept);
    }
}
}  // namespace
