#pragma once
// Every minimal form of each output of a function (all_minimal_forms.h),
// one a line: the form alone for one output, "NAME = FORM" for each of
// several. Each output is minimised on its own, not together with the
// others as FunctionCover does: a list of one output's forms is what a
// teacher marks an answer for that output against. In a language other
// than Quorvane's own each form is written with its operators and its
// names, without the code around it (a file of several definitions of one
// name would not compile). When an output has more forms than the limit,
// a line after its forms says how many more: "(12 more minimal forms)",
// "(12 more minimal forms of NAME)", or "(at least 12 more ...: not all
// were counted)" when the count stopped at its budget ("(perhaps more
// ...)" when it had met none by then).

#include <cstddef>
#include <optional>

#include "analysis/function_code.h"
#include "analysis/minimal_forms.h"
#include "table/function.h"
#include "table/text_out.h"

// The first output that depends on more inputs than every minimal form can
// be sought over (MaxTabulatedColumns), if any.
std::optional<std::size_t> OutputBeyondAllMinimal(const Function& function);

// At most limit forms of each output, limit from 1; no output beyond the
// reach above. False when the sink refused a chunk. Throws std::bad_alloc
// when a block is refused.
bool WriteAllMinimalForms(const Function& function, FormKind kind, FormSyntax syntax, std::size_t limit,
                          ChunkSink& sink);
