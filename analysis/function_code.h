#pragma once
// The minimal forms of a function written as code of a language, output by
// output: quorvane (Quorvane's own text, as function_forms.h writes it), c,
// python, verilog, vhdl or latex. Each language's own shape (a function per
// output, a module, math) is in analysis/syntaxes/.

#include <string_view>

#include "analysis/minimal_forms.h"
#include "table/function.h"
#include "table/option_names.h"
#include "table/text_out.h"

enum class FormSyntax { Quorvane, C, Python, Verilog, Vhdl, Latex };

inline constexpr Named<FormSyntax> FormSyntaxNames[] = {
    {"quorvane", FormSyntax::Quorvane}, {"c", FormSyntax::C},       {"python", FormSyntax::Python},
    {"verilog", FormSyntax::Verilog},   {"vhdl", FormSyntax::Vhdl}, {"latex", FormSyntax::Latex}};

struct CodeSyntax;

// The language of syntax, null for Quorvane's own text.
const CodeSyntax* CodeSyntaxOf(FormSyntax syntax);

// module: the name of Verilog's module or VHDL's entity. False when the sink
// refused a chunk. Throws std::bad_alloc when a block is refused.
bool WriteFunctionCode(const Function& function, FormKind kind, FormSyntax syntax, std::string_view module,
                       ChunkSink& sink, CoverWatch* watch = nullptr);
