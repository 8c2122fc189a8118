#include "analysis/function_code.h"

#include <vector>

#include "analysis/function_forms.h"
#include "analysis/shared_cover.h"
#include "analysis/syntaxes/syntaxes.h"

namespace {
// By FormSyntax; Quorvane's own text is function_forms.h's.
const CodeSyntax* const Syntaxes[] = {nullptr, &CSyntax, &PythonSyntax, &VerilogSyntax, &VhdlSyntax, &LatexSyntax};

bool WriteCode(const Function& function, FormKind kind, const CodeSyntax& syntax, std::string_view module,
               ChunkSink& sink, CoverWatch* watch) {
    std::vector<std::string> given = function.inputs;
    given.insert(given.end(), function.outputs.begin(), function.outputs.end());
    const std::vector<std::string_view> views(given.begin(), given.end());
    const std::vector<std::string> written = syntax.names(views, module);
    const CodeNames names{given, written, function.Inputs(), module};
    std::vector<char> buffer(64 * 1024);
    TextOut out(buffer.data(), buffer.size(), sink);
    const SharedCover cover = FunctionCover(function, kind, watch);
    syntax.header(out, names);
    for (std::size_t o = 0; o < function.Outputs(); ++o) {
        CubeList cubes;
        for (std::uint32_t t : cover.outputTerms[o]) cubes.Push(cover.terms[t]);
        std::uint32_t used = 0;
        for (const Cube& cube : cubes) used |= cube.mask;
        syntax.before(out, names, o, used);
        PutForm(out, cubes, kind, names.Inputs(), syntax.spelling);
        syntax.after(out, names, o);
    }
    syntax.footer(out, names);
    return out.Flush();
}
}  // namespace

void PutRenamed(TextOut& out, const CodeNames& names, std::string_view marker) {
    for (std::size_t k = 0; k < names.given.size(); ++k) {
        if (names.written[k] == names.given[k]) continue;
        out.Put(marker) && out.Put(names.written[k]) && out.Put(" is ") && out.Put(names.given[k]) && out.Put("\n");
    }
}

void PutJoined(TextOut& out, std::span<const std::string> names, std::string_view before, std::string_view between) {
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k) out.Put(between);
        out.Put(before) && out.Put(names[k]);
    }
}

void PutNothing(TextOut&, const CodeNames&) {}

const CodeSyntax* CodeSyntaxOf(FormSyntax syntax) { return Syntaxes[static_cast<std::size_t>(syntax)]; }

bool WriteFunctionCode(const Function& function, FormKind kind, FormSyntax syntax, std::string_view module,
                       ChunkSink& sink, CoverWatch* watch) {
    const CodeSyntax* code = CodeSyntaxOf(syntax);
    return code ? WriteCode(function, kind, *code, module, sink, watch) : WriteFunctionForms(function, kind, sink, watch);
}
