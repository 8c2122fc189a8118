#include "reference_table.h"

#include <vector>

#include "engine/evaluator.h"
#include "engine/messages.h"
#include "engine/normaliser.h"

RecordingShell ReferenceBuild(std::string text) {
    RecordingShell shell;
    if (!PrepareExpression(text.data(), shell)) return shell;
    text.resize(std::char_traits<char>::length(text.c_str()));

    std::vector<VariableBinding> table;
    for (char c : text) {
        bool known = false;
        for (const VariableBinding& b : table) known = known || b.letter == c;
        if (OperandChar::IsVariable(c) && !known) table.push_back({c, 0});
    }
    if (table.empty()) return shell;

    std::string out;
    for (const VariableBinding& b : table) out += std::string(1, b.letter) + " ";
    out += "Result";
    for (;;) {
        std::string work = text;
        bool result = false;
        try {
            result = Evaluate(work.data(), table.data(), table.size());
        } catch (MalformedException error) {
            shell.ShowWarning(WarningOwner::MainWindow, error.message);
            out.clear();
            break;
        }
        out += "\r\n";
        for (const VariableBinding& b : table) out += std::string(1, OperandChar::Of(b.value)) + " ";
        out += OperandChar::Of(result);

        std::size_t k = 0;
        while (k < table.size() && !(table[k].value ^= 1)) ++k;
        if (k == table.size()) break;
    }
    shell.ReplaceOutput(out);
    return shell;
}
