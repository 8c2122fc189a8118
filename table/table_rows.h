#pragma once
// The one generation loop. A source gives 64 rows per step, the words of each
// output; these turn them into a table's rows in the source's column order,
// through a format's row layout, into a TextOut. The window's exact block,
// the terminal's streamed chunks and the page's pieces are uses of it.

#include <cstddef>
#include <cstdint>

#include "table/prepared_expression.h"
#include "table/row_order.h"
#include "table/row_source.h"
#include "table/table_format.h"

// The rows selected: with Selection::True those where any output is ON, with
// Selection::False those where any output is OFF (neither ON nor don't-care);
// an expression's steps are no outputs here, its result alone selects.
std::uint64_t CountRows(RowSource& source, Selection only);

// The rows of a compiled expression that only selects, in the layout, in the
// order it was bound in. False when out refused.
bool WriteRows(PreparedExpression& expression, Selection only, const RowLayout& layout, TextOut& out);

// One step of WriteRows: the selected rows of the table's block-th block, at
// `at`, which has room for images.Rows() * images.RowBytes() bytes; returns
// the end. source counts in order's columns, and images has a column for each
// of its outputs. skip: the separator bytes to leave out of the next row
// written, set to 0 once a row is.
char* WriteBlock(RowSource& source, RowOrder order, Selection only, std::uint64_t block, RowImages& images,
                 char* at, std::size_t& skip);
