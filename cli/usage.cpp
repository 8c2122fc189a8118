/*
 * Holds the command-line tool's help text as a single constant, laid out exactly as it is printed.
 */
#include "cli/usage.h"

// The raw string opens on its first line of text, so no blank line comes first, and it ends with a
// line break of its own.
const char Usage[] = R"(Usage: quorvane-cli [-o FILE] [--] EXPRESSION...
       quorvane-cli [-o FILE] [-]
Prints the truth table of a Boolean expression over one-letter variables.
Several words are joined with single spaces, so quorvane-cli a and b works
unquoted. Without EXPRESSION, or with -, the expression is read from standard
input (one final line break is dropped).

Options:
  -o FILE   write the table to FILE exactly as the window saves it (CR LF
            between lines, nothing after the last row), not to standard output
  -h, --help
            show this help

Exit status:
  0  the table was written (or the expression has no variables: no output)
  1  the expression was rejected; the message is on standard error
  2  usage or input/output error
)";
