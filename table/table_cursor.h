#pragma once
// A table written a piece at a time, in any format, order and selection: its
// header, then its rows a run of blocks at a time, then its footer. The
// terminal streams every piece to a sink; the page asks for one piece per
// call, into a buffer of PieceBytes().

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "table/formats/formats.h"
#include "table/function.h"
#include "table/prepared_expression.h"
#include "table/row_source.h"
#include "table/table_format.h"
#include "table/text_out.h"

struct TableRequest {
    const TableFormat* format = &TextFormat;
    std::string_view expression;  // as typed, for the formats that show it; empty for a function from a file
    RowOrder order;
    Selection only = Selection::All;
    Symbols symbols = Symbols::TF;
    std::string_view lineBreak = "\n";  // the text format's
    bool finalLineBreak = true;
    std::string_view module = DefaultModule;  // the verilog format's
    // A column per step of the expression before Result, for an expression
    // prepared with tracked places.
    bool steps = false;
};

class TableCursor {
public:
    // expression: compiled, bound in request.order. When the format's header
    // gives the number of rows and some are left out, they are counted first.
    // Throws std::bad_alloc when the row images' block is refused.
    TableCursor(PreparedExpression& expression, const TableRequest& request);
    // A function's table, in request.order; function outlives the cursor.
    // Throws std::bad_alloc as above, or when the first-slowest copy of its
    // rows is refused.
    TableCursor(const Function& function, const TableRequest& request);

    const TableInfo& Info() const { return info_; }
    const RowLayout& Layout() const { return layout_; }
    // The room that the header, the footer and one block of rows each fit in.
    std::size_t PieceBytes() const { return pieceBytes_; }

    // Writes the next piece after what out holds: the header; then the rows
    // of up to `blocks` blocks, as many as out has room for (none at all
    // when the selection leaves them out); once every block is written, the
    // footer. False when nothing is left, or out's sink refused.
    bool Next(TextOut& out, std::uint64_t blocks = std::numeric_limits<std::uint64_t>::max());

    // The rows' source and order, for writing them another way (on several
    // threads); then RowsWritten, and the footer is next.
    RowSource& Source() { return *source_; }
    RowOrder Order() const { return order_; }
    void RowsWritten();

private:
    enum class Part { Header, Rows, Footer, Done };

    // source counts in order's columns.
    TableCursor(std::unique_ptr<RowSource> source, RowOrder order, const TableRequest& request);

    bool WriteRows(TextOut& out, std::uint64_t blocks);

    std::unique_ptr<RowSource> source_;
    RowOrder order_;
    const TableFormat& format_;
    TableInfo info_;
    RowLayout layout_;
    RowImages images_;
    std::size_t skip_;  // separator bytes to leave out of the next row
    std::size_t pieceBytes_ = 0;
    Part part_ = Part::Header;
    std::uint64_t block_ = 0;  // the next block of rows
};
