// The manual page of quorvane-cli: roff that groff and mandoc take without a
// warning, that shows every text character for character, and that says what
// quorvane-cli --help and the help file say.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "help_source.h"
#include "roff_writer.h"
#include "scratch_folder.h"
#include "shell_command.h"

namespace {
namespace fs = std::filesystem;

// Runs of white space as one space: what is left of a text once roff has
// filled and adjusted it.
std::string Normalised(const std::string& text) {
    std::istringstream words(text);
    std::string word, out;
    while (words >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

// The page as man shows it, in plain characters, without hyphenation.
std::string Rendered(const fs::path& page) {
    return Normalised(RunCommand("groff -man -Tutf8 -rHY=0 -P-cbou " + Quote(page.string()) + " 2>&1").out);
}

std::string Warnings(const fs::path& page) {
    const std::string quoted = Quote(page.string());
    return RunCommand("groff -ww -man -Tutf8 -z " + quoted + " 2>&1; mandoc -T lint " + quoted + " 2>&1").out;
}

HelpDocument Help(const std::string& source) {
    std::string error;
    const auto document = ParseHelp(source, error);
    EXPECT_TRUE(document) << error;
    return document.value_or(HelpDocument{});
}

class ManPage : public ScratchFolder {
protected:
    fs::path Page() const { return dir_ / "page.1"; }
};

TEST_F(ManPage, ShowsEveryTextAsItStands) {
    const std::vector<std::string> lines = {
        ".starts with a dot, and ends with one.",
        "'starts with a quote",
        R"(a \back\slash, a \fB that is no font and a \- that is no minus)",
        R"('single' and "double" quotes, `ticks`, a^b, ~c, -d and --e)",
    };
    std::vector<std::string> paragraphs = lines;
    paragraphs.push_back(
        "A sentence. Another one, e.g. this... And a third. Then one long enough to be wrapped, and "
        "wrapped again, at the words that come after the eightieth byte of the line: twenty words more, "
        "each one of them short, make it so.");
    std::string source = "title: T\ntopic: Command\ncontext: cmd 1\n\n| Usage: cmd [OPTION]... TEXT\n\n";
    for (const std::string& text : paragraphs) source += text + "\n\n";
    source += "| Options:\n| -a, --all   .a text that starts with a dot\n| -f FILE     'quote' and \\e\n|\n";
    for (const std::string& line : lines) source += "| " + line + "\n";
    source += "\ntopic: More\ncontext: more 2\n\n| Heading:\n| x  .y\n";
    const HelpDocument help = Help(source);
    ASSERT_EQ(help.topics.size(), 2u);
    std::ofstream(Page()) << RenderManPage({"cmd", "the 'summary' -", "2026-01-31", "Cmd 1.0"}, help.topics[0],
                                          {&help.topics[1]});

    EXPECT_EQ(Warnings(Page()), "");
    const std::string shown = Rendered(Page());
    for (const std::string expected : {"cmd - the 'summary' -", "SYNOPSIS cmd [OPTION]... TEXT DESCRIPTION",
                                       "OPTIONS -a, --all .a text that starts with a dot -f FILE 'quote' and \\e",
                                       "MORE Heading x .y", "Cmd 1.0 2026-01-31"}) {
        EXPECT_NE(shown.find(expected), std::string::npos) << expected << "\nin: " << shown;
    }
    for (const std::string& text : paragraphs) {
        EXPECT_NE(shown.find(Normalised(text)), std::string::npos) << text << "\nin: " << shown;
    }
    std::string fixed;
    for (const std::string& line : lines) fixed += " " + line;
    EXPECT_NE(shown.find(Normalised(fixed)), std::string::npos) << fixed << "\nin: " << shown;
}

TEST_F(ManPage, IsReadWithoutAWarning) {
    EXPECT_EQ(Warnings(QUORVANE_MAN_PAGE), "");
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every line of --help is on the page, where a heading ("Options:") or a
// topic's title is a section's title in capitals and the usage lines are the
// synopsis.
TEST_F(ManPage, SaysWhatTheHelpSays) {
    const std::string shown = Lower(Rendered(QUORVANE_MAN_PAGE));
    const CommandResult help = RunCommand(Quote(QUORVANE_CLI) + " --help");
    ASSERT_EQ(help.status, 0);
    std::istringstream lines(help.out);
    int checked = 0;
    for (std::string line; std::getline(lines, line);) {
        line = Lower(Normalised(line));
        if (line.find_first_not_of('=') == std::string::npos) continue;  // empty, or a title's underline
        if (line.starts_with("usage: ")) line.erase(0, 7);
        if (line.ends_with(':')) line.pop_back();
        EXPECT_NE(shown.find(line), std::string::npos) << line;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The topics on the language, the table and the messages, whole.
TEST_F(ManPage, HoldsTheHelpOnTheLanguage) {
    const std::string shown = Rendered(QUORVANE_MAN_PAGE);
    const HelpDocument help = Help(ReadFile(QUORVANE_HELP_SOURCE));
    int checked = 0;
    for (const HelpTopic& topic : help.topics) {
        if (topic.context != "operators" && topic.context != "table" && topic.context != "messages") continue;
        for (const HelpBlock& block : topic.blocks) {
            const std::string text = block.kind == HelpBlock::Kind::Example ? ExampleLine(block.example) : block.text;
            EXPECT_NE(shown.find(Normalised(text)), std::string::npos) << topic.title << ": " << text;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}
}  // namespace
