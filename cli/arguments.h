#pragma once
// The command line of quorvane-cli: [-o FILE | QUESTION] [--] EXPRESSION...

#include <optional>
#include <string>

// What is asked of the expression: its table, or one answer about it.
enum class Question { Table, Summary, Equivalent, SumOfProducts, ProductOfSums };

struct Arguments {
    bool help = false;
    bool version = false;
    std::optional<std::string> outputFile;  // -o FILE
    bool readStdin = false;                 // no EXPRESSION, or a lone "-"
    std::string expression;                 // the words joined by single spaces
    Question question = Question::Table;    // --summary, --equivalent OTHER, --sop, --pos
    std::string other;                      // OTHER of --equivalent
};

// Returns the arguments, or sets error to a one-line reason and returns nothing.
std::optional<Arguments> ParseArguments(int argc, const char* const* argv, std::string& error);
