// libFuzzer: any bytes as the field's text. The fast builder must give
// exactly what the faithful one gives, messages and pane texts; and where
// there is a table, its results must be what a reader written apart from the
// evaluator's algorithm makes of the text. Kept places change no outcome:
// a message's place lies in the text, and each step's values are those of
// its typed text compiled alone.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/normaliser.h"
#include "recording_shell.h"
#include "reference_parser.h"
#include "reference_table.h"
#include "table/prepared_expression.h"
#include "table/table_builder.h"

namespace {
// Tables of up to this many variables keep the faithful builder quick.
constexpr std::size_t MostVariables = 10;

class Silent final : public WarningSink {
public:
    void ShowWarning(WarningOwner, const char*) override {}
};

// The text normalised, or empty when the language refuses a character.
std::string Normalised(std::string text) {
    Silent silent;
    if (!PrepareExpression(text.data(), silent)) return {};
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Whether each row's result (its last character) is the reference reader's.
bool ResultsAreTheReaders(const std::string& normalised, const std::string& table) {
    char variables[MaxVariables + 1];
    const std::size_t count = CollectVariables(normalised.c_str(), variables);
    std::uint32_t row = 0;
    for (std::size_t end = table.find('\r'); end != std::string::npos; end = table.find('\r', end + 2), ++row) {
        const std::size_t next = table.find('\r', end + 2);
        const char shown = table[(next == std::string::npos ? table.size() : next) - 1];
        const auto value = [&](char letter) {
            return ((row >> (std::strchr(variables, letter) - variables)) & 1) != 0;
        };
        if (shown != (ReferenceParser(normalised, value).Parse() ? 'T' : 'F')) return false;
    }
    return row == (std::uint32_t{1} << count);
}
// Every block's lanes of the rows there are, as the code's node gives them.
bool SameLanes(CompiledExpression& whole, std::uint32_t node, CompiledExpression& alone, std::size_t variables) {
    const std::uint64_t blocks = variables > 6 ? std::uint64_t{1} << (variables - 6) : 1;
    const std::uint64_t rows = variables >= 6 ? ~0ull : (std::uint64_t{1} << (std::uint64_t{1} << variables)) - 1;
    for (std::uint64_t block = 0; block < blocks; ++block) {
        whole.Run(block);
        if (((alone.Run(block) ^ whole.NodeLanes(node)) & rows) != 0) return false;
    }
    return true;
}

// The same outcome with places kept, each place inside the text, and each
// step what its own text computes.
bool PlacesAreTheTexts(const std::string& typed, const RecordingShell& built) {
    RecordingShell shell;
    std::string text = typed;
    PreparedExpression whole(text.data(), shell, Places::Tracked);
    if (whole.Checked() == Preparation::Ready) whole.Prepare(shell);
    if (shell.warnings != built.warnings) return false;
    if (!shell.warnings.empty()) {
        const std::optional<TypedSpan> at = whole.RejectedAt();
        return at && at->start < at->end && at->end <= typed.size();
    }
    if (whole.Checked() != Preparation::Ready) return true;
    for (const Step& step : whole.Program().Steps()) {
        if (step.span.start >= step.span.end || step.span.end > typed.size()) return false;
        std::string part = typed.substr(step.span.start, step.span.end - step.span.start);
        PreparedExpression alone(part.data(), shell);
        if (alone.Checked() == Preparation::Rejected ||
            alone.Prepare(shell, whole.RowColumns()) != Preparation::Ready ||
            !SameLanes(whole.Program(), step.node, alone.Program(), whole.Variables())) {
            return false;
        }
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The field holds at most 1000 characters and no NUL.
    std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 1000));
    text.resize(std::char_traits<char>::length(text.c_str()));
    const std::string normalised = Normalised(text);
    char variables[MaxVariables + 1];
    if (CollectVariables(normalised.c_str(), variables) > MostVariables) return 0;

    const std::string typed = text;
    const RecordingShell expected = ReferenceBuild(text);
    RecordingShell built;
    BuildTable(text.data(), built);
    if (built.warnings != expected.warnings || built.outputs != expected.outputs) std::abort();
    const bool table = built.warnings.empty() && built.outputs.size() == 1 && !built.outputs[0].empty();
    if (table && !ResultsAreTheReaders(normalised, built.outputs[0])) std::abort();
    if (!PlacesAreTheTexts(typed, built)) std::abort();
    return 0;
}
