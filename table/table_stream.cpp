#include "table/table_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/compiler.h"
#include "engine/evaluator.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/normaliser.h"
#include "table/table_layout.h"
#include "table/parallel_rows.h"
#include "table/table_rows.h"

namespace {
// The most bytes handed to the sink at once, unless one block of rows is more.
constexpr std::size_t ChunkBytes = 64 * 1024;

TableOutcome Warn(WarningSink& warnings, const char* message, TableOutcome outcome) {
    warnings.ShowWarning(WarningOwner::MainWindow, message);
    return outcome;
}

TableOutcome NoMemory(WarningSink& warnings) {
    return Warn(warnings, Message::NotEnoughMemory, TableOutcome::NoMemory);
}
}  // namespace

TableOutcome StreamTable(char* text, WarningSink& warnings, const TableRequest& request, ChunkSink& sink) {
    if (!PrepareExpression(text, warnings)) return TableOutcome::Rejected;

    char variables[MaxVariables + 1];
    const std::size_t count = CollectVariables(text, variables);
    if (count == 0) return TableOutcome::NoVariables;

    Block<VariableBinding> table = AllocateBindings(variables, count, request.order.columns);
    if (!table) return NoMemory(warnings);

    // The workers compile their own programs from the text that the first
    // compilation consumes.
    const unsigned workers = ParallelWorkers(count);
    Block<char> normalised;
    if (workers > 0) {
        normalised = AllocateArray<char>(std::strlen(text) + 1);
        if (!normalised) return NoMemory(warnings);
        std::strcpy(normalised.get(), text);
    }

    try {
        CompiledExpression program = CompiledExpression::Compile(text, table.get(), count);
        TableInfo info{request.expression, {variables, count}, std::uint64_t{1} << count,
                       request.only, request.symbols, request.lineBreak, request.finalLineBreak};
        if (request.format->countsRows && request.only != Selection::All) {
            info.rows = CountRows(program, count, request.only);
        }
        const RowLayout layout = request.format->rows(info);
        const std::size_t chunkBytes = std::max(ChunkBytes, RowImages::BlockBytesOf(layout, count));
        Block<char> chunk = AllocateArray<char>(chunkBytes);
        if (!chunk) return NoMemory(warnings);
        TextOut out(chunk.get(), chunkBytes, sink);
        request.format->header(out, info);
        ParallelOutcome rows = ParallelOutcome::NotStarted;
        if (workers > 0) {
            rows = WriteRowsInParallel(normalised.get(), table.get(), count, workers, request.order,
                                       request.only, layout, out, sink);
        }
        if (rows == ParallelOutcome::NotStarted) {
            rows = WriteRows(program, count, request.order, request.only, layout, out)
                       ? ParallelOutcome::Written
                       : ParallelOutcome::WriteFailed;
        }
        const bool written = rows == ParallelOutcome::Written;
        request.format->footer(out, info);
        return written && out.Flush() ? TableOutcome::Written : TableOutcome::WriteFailed;
    } catch (MalformedException error) {
        return Warn(warnings, error.message, TableOutcome::Rejected);
    } catch (const std::bad_alloc&) {
        return NoMemory(warnings);
    }
}
