#include "table/table_stream.h"

#include <algorithm>
#include <new>

#include "engine/memory.h"
#include "engine/messages.h"
#include "table/parallel_rows.h"
#include "table/prepared_expression.h"

namespace {
// The most bytes handed to the sink at once, unless one block of rows is more.
constexpr std::size_t ChunkBytes = 64 * 1024;

TableOutcome OutcomeOf(Preparation preparation) {
    switch (preparation) {
        case Preparation::Ready: return TableOutcome::Written;
        case Preparation::Rejected: return TableOutcome::Rejected;
        case Preparation::NoVariables: return TableOutcome::NoVariables;
        case Preparation::NoMemory: break;
    }
    return TableOutcome::NoMemory;
}

// The rows on the worker threads when they pay and can be started, else here.
bool WriteAllRows(TableCursor& cursor, TextOut& out, ChunkSink& sink) {
    if (const unsigned workers = ParallelWorkers(cursor.Source().Inputs()); workers > 0) {
        const ParallelOutcome rows = WriteRowsInParallel(cursor.Source(), cursor.Order(), workers, cursor.Info().only,
                                                         cursor.Layout(), out, sink);
        if (rows != ParallelOutcome::NotStarted) {
            cursor.RowsWritten();
            return rows == ParallelOutcome::Written;
        }
    }
    return cursor.Next(out);
}

TableOutcome Write(TableCursor& cursor, ChunkSink& sink) {
    const std::size_t chunkBytes = std::max(ChunkBytes, cursor.PieceBytes());
    Block<char> chunk = AllocateArray<char>(chunkBytes);
    if (!chunk) throw std::bad_alloc();
    TextOut out(chunk.get(), chunkBytes, sink);
    const bool written = cursor.Next(out) && WriteAllRows(cursor, out, sink);
    cursor.Next(out);  // the footer, as far as the sink takes it
    return written && out.Flush() ? TableOutcome::Written : TableOutcome::WriteFailed;
}

// write(), or NoMemory with the memory warning when a block was refused.
template <class Write>
TableOutcome OrNoMemory(WarningSink& warnings, const Write& write) {
    try {
        return write();
    } catch (const std::bad_alloc&) {
        warnings.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return TableOutcome::NoMemory;
    }
}
}  // namespace

TableOutcome StreamTable(char* text, WarningSink& warnings, const TableRequest& request, ChunkSink& sink) {
    PreparedExpression expression(text, warnings, request.steps ? Places::Tracked : Places::Untracked);
    if (expression.Checked() != Preparation::Ready) return OutcomeOf(expression.Checked());
    if (const Preparation prepared = expression.Prepare(warnings, request.order); prepared != Preparation::Ready) {
        return OutcomeOf(prepared);
    }
    return OrNoMemory(warnings, [&] {
        TableCursor cursor(expression, request);
        return Write(cursor, sink);
    });
}

TableOutcome StreamFunction(const Function& function, WarningSink& warnings, const TableRequest& request,
                            ChunkSink& sink) {
    if (function.Inputs() == 0 || function.Outputs() == 0) return TableOutcome::NoVariables;
    return OrNoMemory(warnings, [&] {
        TableCursor cursor(function, request);
        return Write(cursor, sink);
    });
}
