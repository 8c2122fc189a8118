#pragma once
// A topic of the help read the way a manual page reads it: paragraphs, and
// groups of fixed lines (a run of them split at empty lines; a run of examples
// is one group). A group may open with a heading, "Options:" alone on its line
// or "Usage: TEXT"; the lines of a headed group that pair a term with its text
// ("-o FILE    write ...", further lines of text aligned under the first) read
// as definitions. The front end's options are the definitions under "Options".

#include <optional>
#include <string>
#include <vector>

#include "help_source.h"

struct FixedGroup {
    std::string heading;             // "Options", "Usage"; empty when the group has none
    std::vector<std::string> lines;  // without the heading ("Usage: " taken off its line)
};

struct TopicPart {
    enum class Kind { Paragraph, Fixed };
    Kind kind;
    std::string paragraph;  // Paragraph
    FixedGroup group;       // Fixed
};

std::vector<TopicPart> ReadParts(const HelpTopic& topic);

struct Definition {
    std::string term;  // "-o FILE"
    std::string text;  // its lines of text joined by single spaces
};

// The lines as definitions, or nothing when one of them is neither a term with
// its text nor more text aligned under the text above (a table of columns).
std::optional<std::vector<Definition>> ReadDefinitions(const std::vector<std::string>& lines);

struct OptionSpec {
    std::vector<std::string> names;  // "-h", "--help"
    std::string argument;            // "FILE" for "-o FILE"; empty when the option takes none
};

// The options that the topic's group headed "Options" defines; nothing when
// there is no such group or one of its terms names no option.
std::optional<std::vector<OptionSpec>> ReadOptions(const HelpTopic& topic);
