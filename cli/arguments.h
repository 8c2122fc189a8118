#pragma once
// The command line of quorvane-cli: [OPTION]... [--] EXPRESSION..., or a
// function given by -e EXPR (repeatable) or --from FILE instead of EXPRESSION.
// Parsing allocates nothing: the result points into argv.

#include <cstddef>
#include <string_view>

#include "analysis/function_code.h"
#include "analysis/maps/map_formats.h"
#include "table/formats/formats.h"
#include "table/row_order.h"

// What the run is asked for: the table, or an answer about the expression.
enum class Question { Table, Summary, Equivalent, SumOfProducts, ProductOfSums };

// How a message about the expression is written when it has a place: as text
// (with the place marked when standard error is a terminal) or as JSON.
enum class ErrorFormat { Text, Json };

// The most expressions -e gives one table.
inline constexpr std::size_t MaxExpressions = 64;

struct Arguments {
    bool help = false;
    bool version = false;
    const char* outputFile = nullptr;  // -o FILE
    const TableFormat* format = &TextFormat;
    RowOrder order;
    Selection only = Selection::All;
    Symbols symbols = Symbols::TF;
    Notation notation = Notation::Quorvane;  // --notation NAME: how the expressions are read
    Question question = Question::Table;  // --summary, --equivalent OTHER, --sop, --pos
    const char* other = nullptr;          // OTHER of --equivalent
    const char* otherFile = nullptr;      // FILE of --equivalent-from
    const char* expressions[MaxExpressions] = {};  // -e EXPR, in order
    std::size_t expressionCount = 0;
    const char* fromFile = nullptr;    // --from FILE ("-": standard input)
    const char* fromFormat = nullptr;  // --from-format NAME
    std::size_t outputs = 0;           // --outputs N: the table file's last N columns (0: one)
    bool readStdin = false;            // no EXPRESSION, or a lone "-"
    FormSyntax syntax = FormSyntax::Quorvane;   // --syntax NAME
    std::string_view module = DefaultModule;    // --module NAME
    double timeLimit = 0;                       // --time-limit SECONDS (0: none)
    bool kmap = false;                          // --kmap: the maps, with the groups of --sop or --pos
    const MapFormat* mapFormat = &TextMap;      // --format NAME with --kmap
    std::string_view formatName;                // --format NAME, chosen once --kmap is known
    ErrorFormat errorFormat = ErrorFormat::Text;  // --error-format text|json
    bool steps = false;                         // --steps: a column per step of the expression
    std::size_t allMinimal = 0;                 // --all-minimal[=N]: at most N forms (0: not asked)
    // A function rather than one expression: -e, --from or --equivalent-from.
    bool Function() const { return expressionCount > 0 || fromFile || otherFile; }
    // --sop or --pos written as code or as a PLA, or every minimal form:
    // from a function, which an expression is made one for.
    bool FormsAsCode() const {
        return (question == Question::SumOfProducts || question == Question::ProductOfSums) &&
               (syntax != FormSyntax::Quorvane || format == &PlaFormat || allMinimal > 0);
    }
    int firstWord = 0;                 // EXPRESSION is argv[firstWord] to argv[argc - 1]
};

// Fills args and returns true, or prints a one-line reason on standard error
// and returns false.
bool ParseArguments(int argc, const char* const* argv, Arguments& args);

// The words joined by single spaces, empty ones included, into text (size
// bytes, NUL-terminated when they fit). Returns the joined length, which may
// exceed size - 1: then text holds only a prefix.
std::size_t JoinWords(int count, const char* const* words, char* text, std::size_t size);
