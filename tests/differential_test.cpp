// The fast builder against the faithful one, on thousands of generated texts:
// the same tables byte for byte, the same messages, through both front doors.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/messages.h"
#include "expression_generator.h"
#include "recording_shell.h"
#include "reference_table.h"
#include "table/table_builder.h"
#include "table/table_stream.h"

namespace {
// Joins the chunks so that a streamed table can be compared with a whole one, and counts them to
// show whether it came in pieces.
class Collect final : public ChunkSink {
public:
    bool Write(std::string_view chunk) override {
        text.append(chunk);
        ++chunks;
        return true;
    }
    std::string text;
    int chunks = 0;
};

std::string WithLineFeeds(const std::string& table) {
    std::string lines;
    for (std::size_t at = 0; at < table.size(); ++at) {
        // Steps from the CR of a pair onto its LF, so the pair yields one line feed; a lone CR is
        // turned into one below. At the end of the text compare sees a single character, which
        // cannot match a pair.
        if (table.compare(at, 2, "\r\n") == 0) ++at;
        lines += table[at] == '\r' ? '\n' : table[at];
    }
    return lines + "\n";
}

// Checks the builder and the stream on text; returns the message, if any.
std::string Compare(const std::string& text) {
    const RecordingShell expected = ReferenceBuild(text);

    RecordingShell built;
    // Both front doors take a mutable pointer, so each run gets a fresh copy and text stays intact
    // for the next run and the failure messages.
    std::string copy = text;
    BuildTable(copy.data(), built);
    EXPECT_EQ(built.warnings, expected.warnings) << text;
    EXPECT_EQ(built.outputs, expected.outputs) << text;

    // The first format must match the reference byte for byte, the second after its line breaks
    // are converted.
    for (const auto& [lineBreak, finalLineBreak] : {std::pair{"\r\n", false}, std::pair{"\n", true}}) {
        TableRequest format;
        format.lineBreak = lineBreak;
        format.finalLineBreak = finalLineBreak;
        RecordingShell warnings;
        Collect sink;
        copy = text;
        const TableOutcome outcome = StreamTable(copy.data(), warnings, format, sink);
        EXPECT_EQ(warnings.warnings, expected.warnings) << text;
        // Without a first output, or with an empty one, the stream must report something other
        // than Written and leave the sink empty.
        const bool table = !expected.outputs.empty() && !expected.outputs[0].empty();
        EXPECT_EQ(outcome == TableOutcome::Written, table) << text;
        if (table) {
            const std::string& reference = expected.outputs[0];
            EXPECT_EQ(sink.text, format.finalLineBreak ? WithLineFeeds(reference) : reference) << text;
        } else {
            EXPECT_EQ(sink.text, "") << text;
        }
    }
    return expected.warnings.empty() ? "" : expected.warnings[0].text;
}

TEST(FastBuilder, MatchesTheFaithfulBuilderOnGeneratedTexts) {
    std::set<std::string> messages;
    for (int variables : {1, 2, 3, 5, 6, 7, 8}) {
        ExpressionGenerator generator(1000 + variables, variables);
        for (int i = 0; i < 400; ++i) {
            EXPECT_EQ(Compare(generator.Valid(1 + i % 4)), "");
            const std::string message = Compare(generator.Broken(1 + i % 4));
            // InvalidCharacter is matched as a prefix, so messages that differ only after it count
            // as one entry, which the list below looks up.
            messages.insert(message.rfind(Message::InvalidCharacter, 0) == 0 ? "invalid" : message);
        }
    }
    // The broken texts reach every message a text can cause.
    for (const char* message :
         {"invalid", Message::OperandsNotSeparated, Message::BracketNotOpened, Message::BracketEmpty,
          Message::BracketNotClosed, Message::NotWithoutOperand, Message::NoRightOperand,
          Message::NoLeftOperand}) {
        EXPECT_EQ(messages.count(message), 1u) << message;
    }
}

TEST(FastBuilder, MatchesTheFaithfulBuilderOnWideAndLongTexts) {
    ExpressionGenerator generator(77, 13);
    for (int i = 0; i < 12; ++i) {
        std::string text = generator.Valid(6);
        while (text.size() < 900) text += " xor " + generator.Valid(4);
        // The cut can fall in the middle of an expression and leave a malformed text, so the
        // returned message is ignored and only the agreement inside Compare counts.
        text.resize(std::min<std::size_t>(text.size(), 1000));
        Compare(text);
        Compare(generator.Valid(3));
    }
}

TEST(StreamTable, WritesTablesLargerThanAChunkInPieces) {
    RecordingShell warnings;
    Collect sink;
    std::string text = "a^b^c^d^e^g^h^i^j^k^l^m";
    ASSERT_EQ(StreamTable(text.data(), warnings, TableRequest{}, sink), TableOutcome::Written);
    EXPECT_GT(sink.chunks, 1);
    // Twelve variables give 2^12 = 4096 rows, hence 4096 line breaks that are one byte shorter
    // without their CR; the last 1 is the final line feed.
    EXPECT_EQ(sink.text.size(), TableSize(12) - 1 - 4096 + 1);  // LF, not CR LF, and a final LF
}
}  // namespace
