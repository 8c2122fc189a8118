#pragma once
// quorvane-cli's answers about an expression: --summary, --equivalent OTHER,
// --sop and --pos, printed to standard output.

#include <string>

#include "cli/arguments.h"

// Exit statuses beside the table's 0, 1 and 2.
inline constexpr int NoMemoryStatus = 3;       // "There is not enough memory available."
inline constexpr int NotEquivalentStatus = 4;  // --equivalent: they differ

// Answers args.question about text (the main expression, at most 1000
// bytes); returns the exit status. Rejected expressions are reported as the
// table reports them, on standard error.
int AnswerQuestion(const Arguments& args, std::string text);
