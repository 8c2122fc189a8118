// libFuzzer: any bytes as the field's text; the fast builder must give exactly
// what the faithful one gives.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/normaliser.h"
#include "recording_shell.h"
#include "reference_table.h"
#include "table/table_builder.h"

namespace {
// Tables of up to this many variables keep the faithful builder quick.
constexpr std::size_t MostVariables = 10;

class Silent final : public WarningSink {
public:
    void ShowWarning(WarningOwner, const char*) override {}
};

std::size_t VariablesOf(std::string text) {
    Silent silent;
    if (!PrepareExpression(text.data(), silent)) return 0;
    char variables[MaxVariables + 1];
    return CollectVariables(text.c_str(), variables);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The field holds at most 1000 characters and no NUL.
    std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 1000));
    text.resize(std::char_traits<char>::length(text.c_str()));
    if (VariablesOf(text) > MostVariables) return 0;

    const RecordingShell expected = ReferenceBuild(text);
    RecordingShell built;
    BuildTable(text.data(), built);
    if (built.warnings != expected.warnings || built.outputs != expected.outputs) std::abort();
    return 0;
}
