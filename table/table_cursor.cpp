#include "table/table_cursor.h"

#include <algorithm>

#include "table/expression_rows.h"
#include "table/function_rows.h"
#include "table/table_rows.h"

namespace {
// Counts the bytes written to it.
class Measure final : public ChunkSink {
public:
    bool Write(std::string_view chunk) override {
        bytes += chunk.size();
        return true;
    }
    std::size_t bytes = 0;
};

std::size_t Measured(void (*write)(TextOut&, const TableInfo&), const TableInfo& info) {
    char buffer[256];
    Measure measure;
    TextOut out(buffer, sizeof buffer, measure);
    write(out, info);
    out.Flush();
    return measure.bytes;
}

TableInfo InfoOf(RowSource& source, const TableRequest& request) {
    TableInfo info{request.expression, source.Names(),        std::uint64_t{1} << source.Inputs(),
                   request.only,       request.symbols,       request.lineBreak,
                   request.finalLineBreak, source.HasDontCares(), request.module,
                   source.StepTexts(), request.steps};
    if (request.format->countsRows && request.only != Selection::All) info.rows = CountRows(source, request.only);
    return info;
}

// The step columns, named as the format names them, when they are asked for.
std::shared_ptr<const StepColumns> StepsOf(const PreparedExpression& expression, const TableRequest& request) {
    if (!request.steps) return nullptr;
    return std::make_shared<const StepColumns>(expression.Typed(), expression.Program().Steps(),
                                               request.format->steps);
}
}  // namespace

TableCursor::TableCursor(PreparedExpression& expression, const TableRequest& request)
    : TableCursor(std::make_unique<ExpressionRows>(expression.Program(), expression.RowColumns().Letters(),
                                                   StepsOf(expression, request)),
                  expression.Order(), request) {}

TableCursor::TableCursor(const Function& function, const TableRequest& request)
    : TableCursor(std::make_unique<FunctionRows>(function, request.order.columns), request.order, request) {}

TableCursor::TableCursor(std::unique_ptr<RowSource> source, RowOrder order, const TableRequest& request)
    : source_(std::move(source)),
      order_(order),
      format_(*request.format),
      info_(InfoOf(*source_, request)),
      layout_(format_.rows(info_)),
      images_(layout_, source_->Inputs(), order, source_->Outputs()),
      skip_(images_.SeparatorBytes()),  // none before the first row
      pieceBytes_(std::max({Measured(format_.header, info_), Measured(format_.footer, info_),
                            images_.Rows() * images_.RowBytes()})) {}

bool TableCursor::Next(TextOut& out, std::uint64_t blocks) {
    switch (part_) {
        case Part::Header:
            format_.header(out, info_);
            part_ = Part::Rows;
            break;
        case Part::Rows: return WriteRows(out, blocks);
        case Part::Footer:
            format_.footer(out, info_);
            part_ = Part::Done;
            break;
        case Part::Done: return false;
    }
    return !out.Failed();
}

bool TableCursor::WriteRows(TextOut& out, std::uint64_t blocks) {
    const std::uint64_t total = BlockCount(source_->Inputs());
    const std::size_t blockBytes = images_.Rows() * images_.RowBytes();
    for (std::uint64_t n = 0; n < blocks && block_ < total; ++n, ++block_) {
        char* at = out.Room(blockBytes);
        if (!at) break;  // the piece is full, or the sink refused
        out.Used(WriteBlock(*source_, order_, info_.only, block_, images_, at, skip_));
    }
    if (block_ == total) part_ = Part::Footer;
    return !out.Failed();
}

void TableCursor::RowsWritten() {
    if (part_ == Part::Rows) part_ = Part::Footer;
}
