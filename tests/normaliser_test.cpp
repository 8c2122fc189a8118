#include "engine/normaliser.h"

#include <gtest/gtest.h>

#include <string>

#include "recording_shell.h"

namespace {
struct Normalised {
    std::string typed;
    std::string expected;
};

// Runs PrepareExpression on a copy and returns the text it leaves.
std::string Prepare(std::string text, RecordingShell& shell, bool& accepted) {
    accepted = PrepareExpression(text.data(), shell);
    return text.c_str();
}

TEST(ReplaceAll, ReplacesNonOverlappingLeftToRightWithoutRescanning) {
    const struct {
        std::string text, pattern, replacement, expected;
    } cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"!!!", "!!", "", "!"},
        {"!!!!", "!!", "", ""},
        {"x<=><=>y", "<=>", "=", "x==y"},
        {"ORORO", "OR", "|", "||O"},
        {"NONE", "OR", "|", "NONE"},
        {"", " ", "", ""},
        {"  a  ", " ", "", "a"},
        {"AANDND", "AND", "", "AND"},  // what a replacement brings together is not searched again
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ReplaceAll(text.data(), c.pattern, c.replacement);
        EXPECT_EQ(text.c_str(), c.expected) << c.text << " / " << c.pattern;
    }
}

TEST(PrepareExpression, RewritesInTableOrder) {
    const Normalised cases[] = {
        {"a and b", "A&B"},
        {"A AND B", "A&B"},
        {"a And b", "A&B"},
        {"aORb", "A|B"},             // keywords inside runs of letters
        {"eor", "E|"},
        {"a xor b", "A^B"},          // XOR before OR
        {"a<=>b", "A=B"},            // <=> before =>
        {"a<==>b", "A=B"},
        {"a==>b", "A>B"},
        {"a=>b", "A>B"},
        {"A==B", "A==B"},            // a doubled = is no alias
        {"!!a", "A"},
        {"NOT NOT A", "!!A"},        // !! goes before NOT is rewritten
        {"! !A", "!!A"},             // ... and before spaces are removed
        {"!!!a", "!A"},
        {"O R", "OR"},               // spaces go last: no keyword across a space
        {"a equals b", "A=B"},
        {"a implies b", "A>B"},
        {"not a", "!A"},
        {"[&a", "[&A"},
        {"(a|b)^!c", "(A|B)^!C"},
        {"", ""},
        {"    ", ""},
    };
    for (const auto& c : cases) {
        RecordingShell shell;
        bool accepted = false;
        EXPECT_EQ(Prepare(c.typed, shell, accepted), c.expected) << c.typed;
        EXPECT_TRUE(accepted) << c.typed;
        EXPECT_TRUE(shell.warnings.empty()) << c.typed;
    }
}

TEST(PrepareExpression, RejectsTheFirstCharacterOutsideTheAlphabetWithNoOwner) {
    const struct {
        std::string typed;
        std::string message;
    } cases[] = {
        {"a%b", "Invalid character: %"},
        {"a\tb", "Invalid character: \t"},  // only the space is white space
        {"a1", "Invalid character: 1"},
        {"a<b", "Invalid character: <"},
        {"a-b", "Invalid character: -"},
        {"a]", "Invalid character: ]"},
        {"~a", "Invalid character: ~"},
        {"a+b*c", "Invalid character: +"},
        {"a\x80", "Invalid character: \x80"},  // bytes from 0x80 up
        {"a\xff", "Invalid character: \xff"},
        {"\xe9", "Invalid character: \xe9"},   // not upper-cased by any locale
        {"a;", "Invalid character: ;"},
        {"a\\", "Invalid character: \\"},      // 0x5C, just past '['
        {"a`", "Invalid character: `"},
        {"a{", "Invalid character: {"},        // 0x7B, 'z' + 1: not upper-cased
    };
    for (const auto& c : cases) {
        RecordingShell shell;
        bool accepted = true;
        Prepare(c.typed, shell, accepted);
        EXPECT_FALSE(accepted) << c.typed;
        EXPECT_EQ(shell.warnings, (std::vector<Warning>{{WarningOwner::None, c.message}}))
            << c.typed;
    }
}

TEST(PrepareExpression, ChecksCharactersOnlyAfterAllRewrites) {
    RecordingShell shell;
    bool accepted = true;
    EXPECT_EQ(Prepare("a and b % not c", shell, accepted), "A&B%!C");
    EXPECT_FALSE(accepted);
    ASSERT_EQ(shell.warnings.size(), 1u);
    EXPECT_EQ(shell.warnings[0].text, "Invalid character: %");
}
}  // namespace
