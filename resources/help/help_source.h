#pragma once
// The help's source: a title and topics of paragraphs, fixed-pitch lines and
// checked examples (see the head of quorvane-help.txt for the markup).

#include <optional>
#include <string>
#include <vector>

struct HelpExample {
    std::string expression;
    std::string outcome;  // "F T ..." (the result column), a message, or "no table"
};

struct HelpBlock {
    enum class Kind { Paragraph, Fixed, Example };
    Kind kind;
    std::string text;            // Paragraph: running text; Fixed: one line
    HelpExample example;         // Example only
};

struct HelpTopic {
    std::string title;
    std::string context;         // the context name, e.g. "operators"
    int mapNumber = 0;           // the help context number, 0 when none
    std::vector<HelpBlock> blocks;
};

struct HelpDocument {
    std::string title;
    std::vector<HelpTopic> topics;
};

// Parses the markup; on a malformed line returns nothing and sets error to
// "LINE: reason".
std::optional<HelpDocument> ParseHelp(const std::string& source, std::string& error);

// Reads and parses the file at path; on failure returns nothing and sets error
// to "PATH:LINE: reason" or "PATH: cannot be read".
std::optional<HelpDocument> LoadHelp(const std::string& path, std::string& error);

// The start of each tool that makes a file from the help: argc must be
// arguments + 1, else "usage: USAGE" goes to standard error and status is 2;
// argv[1] is the help's source, else LoadHelp's error goes there and status
// is 1. Nothing is returned when either fails.
std::optional<HelpDocument> LoadHelpArgument(int argc, char** argv, int arguments, const char* usage, int& status);

// The topic with that context name, or null.
const HelpTopic* FindTopic(const HelpDocument& document, const std::string& context);

// The line a fixed-pitch example shows: the expression, then its outcome.
std::string ExampleLine(const HelpExample& example);

// The topic as plain text for a terminal: the title underlined, paragraphs
// wrapped at width columns, fixed lines and examples indented by two.
std::string RenderText(const HelpTopic& topic, std::size_t width = 78);

// The same without the title: what quorvane-cli --help opens with.
std::string RenderBody(const HelpTopic& topic, std::size_t width = 78);
