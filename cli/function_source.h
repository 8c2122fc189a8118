#pragma once
// Where a run's function comes from: the expressions of -e (or the one
// expression of the command line, compared with a file), or a file read with
// --from or --equivalent-from. Each failure is reported on standard error as
// the table reports it: a rejected expression with which one it was, a
// malformed file as FILE:LINE: message.

#include <optional>

#include "cli/arguments.h"
#include "cli/exit_status.h"
#include "table/function.h"

// The function of expressions (each NUL-terminated, at most 1000 bytes; the
// copies are normalised) given to option (null: the command line's words).
// A rejected one is named after its warning: "(the main expression)", "(the
// expression given to OPTION)", or "(expression K given to OPTION)". Each is
// read in the notation given.
std::optional<Function> FunctionOfTexts(const char* const* texts, std::size_t count, const char* option,
                                        Notation notation, ExitStatus& failed);

// The function of the file at path ("-": standard input), in the format of
// args.fromFormat or else of its extension, with args.outputs output columns.
std::optional<Function> FunctionOfFile(const char* path, const Arguments& args, ExitStatus& failed);
