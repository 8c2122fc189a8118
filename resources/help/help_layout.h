#pragma once
// A topic of the help read the way a manual page reads it: paragraphs, and
// groups of fixed lines (a run of them split at empty lines; a run of examples
// is one group). A group may open with a heading, a line such as "Options:" or
// "Usage: TEXT". The lines of a headed group may pair terms with their texts:
//
//   -h, --help   show this help         a term, two spaces or more, its text
//   -o FILE, --output FILE              a term alone, its text under it
//                write the table...     (further lines of text aligned)
//                  quorvane-cli -o x    lines further in: shown as they stand
//
// The front end's options are the terms under "Options".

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
    std::string term;                // "-o FILE, --output FILE"
    std::string text;                // its lines of text joined by single spaces
    std::vector<std::string> fixed;  // the lines further in, from the text's column
};

// The lines as definitions, or nothing when one of them is neither a term nor
// a line of a term's text (a table of three columns, a line out of place).
std::optional<std::vector<Definition>> ReadDefinitions(const std::vector<std::string>& lines);

struct OptionSpec {
    std::vector<std::string> names;   // "-o", "--output"
    std::string argument;             // "FILE"; "first-fastest|first-slowest"; empty when it takes none
    std::vector<std::string> values;  // an argument's alternatives: "first-fastest", "first-slowest"
    bool attachedValue = false;       // "--name[=N]": a value only after =, never the next word
};

// The options that the topic's group headed "Options" defines, then those of
// every other headed group whose terms are all options ("Functions:",
// "Maps:"); nothing when there is no "Options" group, it holds no
// definitions, or a term of it names no option.
std::optional<std::vector<OptionSpec>> ReadOptions(const HelpTopic& topic);
