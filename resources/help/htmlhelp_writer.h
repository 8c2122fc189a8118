#pragma once
// Writes a help document as the sources of a compiled HTML help file, for
// chmcmd to compile: a page per topic (its title, its paragraphs, its runs of
// fixed lines and examples as preformatted text), the table of contents
// (.hhc, the topics in order), the index (.hhk: each topic's title, and every
// spelling of an operator in the operators topic's table, symbol, keyword and
// aliases, leading to that topic) and the help project (.hhp): its window
// shows the contents and the index beside the page, and its [ALIAS] and [MAP]
// give each topic with a context number that number, so that HTML Help's
// HH_HELP_CONTEXT opens it.

#include <string>
#include <vector>

#include "help_source.h"

struct HelpProjectFile {
    std::string name;  // "operators.htm", "Quorvane.hhp"
    std::string text;
};

// The page the topic at this place is written to: its context name, then
// ".htm"; "topicN.htm" (N counting from 1) for a topic without a context name.
std::string PageName(const HelpDocument& document, std::size_t topic);

// The spellings of the operators, in the order of the operators topic's table
// ("Operator  Keyword  Aliases  Meaning": a symbol, a keyword, any aliases);
// throws std::runtime_error when the topic or its table is missing.
std::vector<std::string> OperatorSpellings(const HelpDocument& document);

// The project's files; the project is named after the compiled file
// ("Quorvane.chm": Quorvane.hhp, Quorvane.hhc, Quorvane.hhk). Throws
// std::runtime_error when the operators table is missing.
std::vector<HelpProjectFile> WriteHtmlHelpProject(const HelpDocument& document, const std::string& compiledFile);
