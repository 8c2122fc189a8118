// The help's source: what it tells the user must be what the program does.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/messages.h"
#include "help_source.h"
#include "recording_shell.h"
#include "table/table_builder.h"

namespace {
HelpDocument LoadHelp() {
    std::ifstream in(QUORVANE_HELP_SOURCE, std::ios::binary);
    std::stringstream source;
    source << in.rdbuf();
    std::string error;
    auto document = ParseHelp(source.str(), error);
    EXPECT_TRUE(document) << error;
    return document ? *document : HelpDocument{};
}

// What the program makes of the expression, in the help's words.
std::string Outcome(std::string expression) {
    RecordingShell shell;
    BuildTable(expression.data(), shell);
    if (!shell.warnings.empty()) return shell.warnings.front().text;
    if (shell.outputs.empty()) return "no table";
    std::string column;
    std::istringstream rows(shell.outputs.front());
    std::string row;
    std::getline(rows, row);  // the header
    while (std::getline(rows, row)) {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        column += (column.empty() ? "" : " ") + row.substr(row.size() - 1);
    }
    return column;
}

TEST(Help, EveryExampleIsWhatTheProgramDoes) {
    int examples = 0;
    for (const HelpTopic& topic : LoadHelp().topics) {
        for (const HelpBlock& block : topic.blocks) {
            if (block.kind != HelpBlock::Kind::Example) continue;
            ++examples;
            EXPECT_EQ(Outcome(block.example.expression), block.example.outcome)
                << topic.title << ": " << block.example.expression;
        }
    }
    EXPECT_GT(examples, 0);
}

TEST(Help, ContextOneIsTheOperatorsTopic) {
    const HelpDocument help = LoadHelp();
    ASSERT_FALSE(help.topics.empty());
    EXPECT_EQ(help.topics[0].title, "Logic operators");
    EXPECT_EQ(help.topics[0].context, "operators");
    EXPECT_EQ(help.topics[0].mapNumber, 1);
}

TEST(Help, ExplainsEveryMessageTheProgramCanShow) {
    std::string messagesTopic;
    for (const HelpTopic& topic : LoadHelp().topics) {
        if (topic.title != "Messages") continue;
        for (const HelpBlock& block : topic.blocks) messagesTopic += block.text + "\n";
    }
    for (const char* message :
         {Message::InvalidCharacter, Message::OperandsNotSeparated, Message::BracketNotOpened,
          Message::BracketEmpty, Message::BracketNotClosed, Message::NotWithoutOperand,
          Message::NoRightOperand, Message::NoLeftOperand, Message::NotEnoughMemory,
          "There was an error writing to the file."}) {
        EXPECT_NE(messagesTopic.find(message), std::string::npos) << message;
    }
}

TEST(Help, RendersTopicsAsPlainTextWithinTheWidth) {
    const HelpDocument help = LoadHelp();
    ASSERT_FALSE(help.topics.empty());
    const std::string text = RenderText(help.topics[0]);
    EXPECT_EQ(text.rfind("Logic operators\n===============\n", 0), 0u);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 78u) << line;
    EXPECT_NE(text.find("  a and b                 F F F T\n"), std::string::npos);
}

TEST(HelpSource, RejectsMalformedMarkup) {
    const struct {
        std::string source;
        std::string error;
    } cases[] = {
        {"title: X\ntext before any topic\n", "2: text before the first topic"},
        {"title: X\ntopic: T\ncontext: name\n", "3: context needs a name and a number above 0"},
        {"title: X\ntopic: T\nexample: a and b gives T\n", "3: an example needs ' yields '"},
        {"topic: T\ntext\n", "2: no title or no topic"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseHelp(c.source, error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
}
}  // namespace
