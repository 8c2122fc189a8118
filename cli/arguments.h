#pragma once
// The command line of quorvane-cli: [-o FILE] [--] EXPRESSION...

#include <optional>
#include <string>

struct Arguments {
    bool help = false;
    bool version = false;
    std::optional<std::string> outputFile;  // -o FILE
    bool readStdin = false;                 // no EXPRESSION, or a lone "-"
    std::string expression;                 // the words joined by single spaces
};

// Returns the arguments, or sets error to a one-line reason and returns nothing.
std::optional<Arguments> ParseArguments(int argc, const char* const* argv, std::string& error);
