#pragma once
// quorvane-cli's answers about an expression: --summary, --equivalent OTHER,
// --sop and --pos, printed to standard output in the table's row order.

#include "cli/arguments.h"
#include "cli/exit_status.h"

// Answers args.question about text (the main expression, NUL-terminated, at
// most 1000 bytes; normalised in place) and returns the exit status. A
// rejected expression is reported as the table reports it, on standard error.
ExitStatus AnswerQuestion(const Arguments& args, char* text);
