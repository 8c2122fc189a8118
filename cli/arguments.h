#pragma once
// The command line of quorvane-cli: [OPTION]... [--] EXPRESSION...
// Parsing allocates nothing: the result points into argv.

#include <cstddef>

#include "table/formats/formats.h"
#include "table/row_order.h"

// What the run is asked for: the table, or an answer about the expression.
enum class Question { Table, Summary, Equivalent, SumOfProducts, ProductOfSums };

struct Arguments {
    bool help = false;
    bool version = false;
    const char* outputFile = nullptr;  // -o FILE
    const TableFormat* format = &TextFormat;
    RowOrder order;
    Selection only = Selection::All;
    Symbols symbols = Symbols::TF;
    Question question = Question::Table;  // --summary, --equivalent OTHER, --sop, --pos
    const char* other = nullptr;          // OTHER of --equivalent
    bool readStdin = false;            // no EXPRESSION, or a lone "-"
    int firstWord = 0;                 // EXPRESSION is argv[firstWord] to argv[argc - 1]
};

// Fills args and returns true, or prints a one-line reason on standard error
// and returns false.
bool ParseArguments(int argc, const char* const* argv, Arguments& args);

// The words joined by single spaces, empty ones included, into text (size
// bytes, NUL-terminated when they fit). Returns the joined length, which may
// exceed size - 1: then text holds only a prefix.
std::size_t JoinWords(int count, const char* const* words, char* text, std::size_t size);
