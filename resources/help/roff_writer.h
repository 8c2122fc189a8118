#pragma once
// A manual page (roff with the man macros) written from the help. The
// command's own topic gives SYNOPSIS (its "Usage:" group), DESCRIPTION (its
// paragraphs and unheaded groups) and a section for each other headed group
// (OPTIONS, EXIT STATUS, ...); each further topic gives a section of its own.
// Every text is escaped, so the page shows it character for character.

#include <string>
#include <vector>

#include "help_source.h"

struct ManPageHeader {
    std::string command;  // "quorvane-cli"
    std::string summary;  // what NAME says after the command
    std::string date;     // "2026-01-31"
    std::string source;   // "Quorvane 1.0.0"
};

std::string RenderManPage(const ManPageHeader& header, const HelpTopic& command,
                          const std::vector<const HelpTopic*>& more);
