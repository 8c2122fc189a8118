#include "table/table_stream.h"

#include <cstring>

#include "engine/compiler.h"
#include "engine/evaluator.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/normaliser.h"
#include "table/table_layout.h"

namespace {
constexpr std::size_t ChunkBytes = 64 * 1024;

TableOutcome Warn(WarningSink& warnings, const char* message) {
    warnings.ShowWarning(WarningOwner::MainWindow, message);
    return TableOutcome::Rejected;
}
}  // namespace

TableOutcome StreamTable(char* text, WarningSink& warnings, TableFormat format, ChunkSink& sink) {
    if (!PrepareExpression(text, warnings)) return TableOutcome::Rejected;

    char variables[MaxVariables + 1];
    const std::size_t count = CollectVariables(text, variables);
    if (count == 0) return TableOutcome::NoVariables;

    Block<VariableBinding> table = AllocateBindings(variables, count);
    if (!table) return Warn(warnings, Message::NotEnoughMemory);

    try {
        CompiledExpression expression = CompiledExpression::Compile(text, table.get(), count);
        RowImages rows(count, format.lineBreak);
        static_assert(ChunkBytes > 64 * (2 + 2 * MaxVariables + 1) + 2 * MaxVariables + 8);
        char chunk[ChunkBytes];
        char* out = WriteHeader(chunk, table.get(), count);
        for (std::uint64_t block = 0; block < BlockCount(count); ++block) {
            if (static_cast<std::size_t>(chunk + ChunkBytes - out) < rows.BlockBytes() + 2) {
                if (!sink.Write({chunk, static_cast<std::size_t>(out - chunk)})) {
                    return TableOutcome::WriteFailed;
                }
                out = chunk;
            }
            out += rows.Write(block, expression.Run(block), out);
        }
        if (format.finalLineBreak) {
            std::memcpy(out, format.lineBreak.data(), format.lineBreak.size());
            out += format.lineBreak.size();
        }
        return sink.Write({chunk, static_cast<std::size_t>(out - chunk)}) ? TableOutcome::Written
                                                                         : TableOutcome::WriteFailed;
    } catch (MalformedException error) {
        return Warn(warnings, error.message);
    }
}
