// The help read as a manual page reads it: groups of fixed lines and their
// headings, definitions, and options.

#include <gtest/gtest.h>

#include "help_layout.h"
#include "help_source.h"

namespace {
HelpTopic TopicOf(const std::string& body) {
    std::string error;
    const auto document = ParseHelp("title: T\ntopic: X\ncontext: x 1\n\n" + body, error);
    EXPECT_TRUE(document) << error;
    return document ? document->topics.at(0) : HelpTopic{};
}

TEST(HelpLayout, ReadsGroupsAndTheirHeadings) {
    const auto parts = ReadParts(TopicOf(
        "Running text\nin two lines.\n\n"
        "| Usage: cmd [OPTION]... FILE\n"
        "|        cmd -\n"
        "|\n"
        "| Options:\n"
        "| -a  first   \n"
        "| Examples:\n"
        "|   cmd a\n"
        "\n"
        "example: a yields F T\n"
        "example: !a yields T F\n"
        "| Note: a fixed line\n"
        "|\n"
        "| Formats, and what reads them:\n"
        "|   csv  a spreadsheet\n"));
    const struct {
        TopicPart::Kind kind;
        std::string paragraph;
        std::string heading;
        std::vector<std::string> lines;
    } expected[] = {
        {TopicPart::Kind::Paragraph, "Running text in two lines.", "", {}},
        {TopicPart::Kind::Fixed, "", "Usage", {"cmd [OPTION]... FILE", "cmd -"}},
        // No empty line between them: "Examples:" is a line of the options' group.
        {TopicPart::Kind::Fixed, "", "Options", {"-a  first", "Examples:", "  cmd a"}},
        {TopicPart::Kind::Fixed, "", "", {ExampleLine({"a", "F T"}), ExampleLine({"!a", "T F"})}},
        {TopicPart::Kind::Fixed, "", "Note", {"a fixed line"}},
        {TopicPart::Kind::Fixed, "", "Formats, and what reads them", {"  csv  a spreadsheet"}},
    };
    ASSERT_EQ(parts.size(), std::size(expected));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].kind, expected[i].kind) << i;
        EXPECT_EQ(parts[i].paragraph, expected[i].paragraph) << i;
        EXPECT_EQ(parts[i].group.heading, expected[i].heading) << i;
        EXPECT_EQ(parts[i].group.lines, expected[i].lines) << i;
    }
}

TEST(HelpLayout, ReadsTermsWithTheirTextAndNothingElse) {
    struct Read {
        std::string term;
        std::string text;
        std::vector<std::string> fixed;
    };
    const struct {
        std::vector<std::string> lines;
        std::optional<std::vector<Read>> definitions;
    } cases[] = {
        {{"-o FILE      write the table", "             (CR LF between lines)", "-h, --help   show this help"},
         {{{"-o FILE", "write the table (CR LF between lines)", {}}, {"-h, --help", "show this help", {}}}}},
        {{"  0  written", "  1  rejected; the message", "     is on standard error"},
         {{{"0", "written", {}}, {"1", "rejected; the message is on standard error", {}}}}},
        // A term alone, its text under it, and an example further in.
        {{"-o FILE, --output FILE", "      write to FILE", "      instead", "        cmd -o x  a", "--version  v"},
         {{{"-o FILE, --output FILE", "write to FILE instead", {"  cmd -o x  a"}}, {"--version", "v", {}}}}},
        {{"-x    text", "  between the term and the text"}, std::nullopt},
        {{"-x  text", "  -y  a term further in"}, std::nullopt},
        {{"  -x  text", "-y  a term further out"}, std::nullopt},
        {{"-x", "-y  two terms in a row"}, std::nullopt},
        {{"-x  text", "      example", "    text after the example"}, std::nullopt},
        {{"-x  text", "-y"}, std::nullopt},  // a term without text
        {{"!   NOT   not"}, std::nullopt},   // three columns: a table
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = ReadDefinitions(c.lines);
        ASSERT_EQ(read.has_value(), c.definitions.has_value()) << (c.lines.empty() ? "" : c.lines.back());
        if (!read) continue;
        ASSERT_EQ(read->size(), c.definitions->size());
        for (std::size_t i = 0; i < read->size(); ++i) {
            EXPECT_EQ((*read)[i].term, (*c.definitions)[i].term);
            EXPECT_EQ((*read)[i].text, (*c.definitions)[i].text);
            EXPECT_EQ((*read)[i].fixed, (*c.definitions)[i].fixed);
        }
    }
}

TEST(HelpLayout, ReadsTheOptionsAndTheirArguments) {
    const auto options = ReadOptions(TopicOf(
        "| Options:\n"
        "| -o FILE, --output FILE\n"
        "|              write\n"
        "| -h, --help   help\n"
        "| --rows=ORDER  the order\n"
        "| --order first-fastest|first-slowest  the order\n"
        "| --only true|$(x)  odd values\n"
        "| --version    version\n"));
    ASSERT_TRUE(options);
    const struct {
        std::vector<std::string> names;
        std::string argument;
        std::vector<std::string> values;
    } expected[] = {
        {{"-o", "--output"}, "FILE", {}},
        {{"-h", "--help"}, "", {}},
        {{"--rows"}, "ORDER", {}},
        {{"--order"}, "first-fastest|first-slowest", {"first-fastest", "first-slowest"}},
        {{"--only"}, "true|$(x)", {}},  // no values that are not plain words
        {{"--version"}, "", {}},
    };
    ASSERT_EQ(options->size(), std::size(expected));
    for (std::size_t i = 0; i < options->size(); ++i) {
        EXPECT_EQ((*options)[i].names, expected[i].names) << i;
        EXPECT_EQ((*options)[i].argument, expected[i].argument) << i;
        EXPECT_EQ((*options)[i].values, expected[i].values) << i;
    }

    for (const std::string body : {"| Usage: cmd\n", "| Options:\n| o FILE  a term that is no option\n",
                                   "| Options:\n| -o  write  three columns\n", "| Options:\n| -$x  odd name\n"}) {
        EXPECT_FALSE(ReadOptions(TopicOf(body))) << body;
    }
}
}  // namespace
