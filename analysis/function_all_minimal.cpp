#include "analysis/function_all_minimal.h"

#include <string>
#include <string_view>
#include <vector>

#include "analysis/all_minimal_forms.h"
#include "analysis/form_text.h"
#include "analysis/multi_output_primes.h"
#include "analysis/syntaxes/syntaxes.h"

namespace {
// The inputs, then the outputs, as the language writes them.
std::vector<std::string> WrittenNames(const Function& function, const CodeSyntax* syntax) {
    std::vector<std::string> given = function.inputs;
    given.insert(given.end(), function.outputs.begin(), function.outputs.end());
    if (!syntax) return given;
    const std::vector<std::string_view> views(given.begin(), given.end());
    return syntax->names(views, DefaultModule);
}

// A count that stopped before meeting another form says only that there may be more.
void PutMore(TextOut& out, const MinimalForms& forms, std::string_view output) {
    if (!forms.moreExact && forms.more == 0) {
        out.Put("(perhaps more minimal forms");
    } else {
        out.Put(forms.moreExact ? "(" : "(at least ") && out.Put(std::to_string(forms.more)) &&
            out.Put(forms.more == 1 ? " more minimal form" : " more minimal forms");
    }
    if (!output.empty()) out.Put(" of ") && out.Put(output);
    out.Put(forms.moreExact ? ")\n" : ": not all were counted)\n");
}
}  // namespace

std::optional<std::size_t> OutputBeyondAllMinimal(const Function& function) {
    for (std::size_t o = 0; o < function.Outputs(); ++o) {
        if (DependedInputs(function.rows[o]) > MaxTabulatedColumns) return o;
    }
    return std::nullopt;
}

bool WriteAllMinimalForms(const Function& function, FormKind kind, FormSyntax syntax, std::size_t limit,
                          ChunkSink& sink) {
    const CodeSyntax* code = CodeSyntaxOf(syntax);
    const FormSpelling& spelling = code ? code->spelling : QuorvaneSpelling;
    const std::vector<std::string> names = WrittenNames(function, code);
    const std::span<const std::string> inputs(names.data(), function.Inputs());
    const bool several = function.Outputs() > 1;
    std::vector<char> buffer(64 * 1024);
    TextOut out(buffer.data(), buffer.size(), sink);
    for (std::size_t o = 0; o < function.Outputs(); ++o) {
        const std::string_view output = several ? std::string_view(names[function.Inputs() + o]) : "";
        MinimalForms forms = AllMinimalForms(function.rows[o], kind, limit);
        for (CubeList& cubes : forms.forms) {
            if (several) out.Put(output) && out.Put(" = ");
            PutForm(out, cubes, kind, inputs, spelling);
            out.Put("\n");
        }
        if (forms.more > 0 || !forms.moreExact) PutMore(out, forms, output);
    }
    return out.Flush();
}
