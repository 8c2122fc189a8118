#pragma once
// The one generation loop. A compiled expression gives 64 rows per step; these
// turn its words into a table's rows in the order asked for, through a
// format's row layout, into a TextOut. The window's exact block and the
// terminal's streamed chunks are two uses of it.

#include <cstddef>
#include <cstdint>

#include "engine/compiler.h"
#include "engine/memory.h"
#include "engine/operand.h"
#include "table/row_order.h"
#include "table/table_format.h"
#include "table/table_layout.h"

// The variables' bindings in the compiled program's column order: the table's
// own, or reversed when the first column is to change slowest. Empty when refused.
Block<VariableBinding> AllocateBindings(const char* variables, std::size_t count, ColumnOrder order);

// The rows whose result is selected.
std::uint64_t CountRows(CompiledExpression& program, std::size_t count, Selection only);

// The rows of the program, compiled over AllocateBindings(..., order.columns),
// that only selects, in the layout. False when out refused.
bool WriteRows(CompiledExpression& program, std::size_t count, RowOrder order, Selection only,
               const RowLayout& layout, TextOut& out);

// One step of WriteRows: the selected rows of the table's block-th block, at
// `at`, which has room for images.Rows() * images.RowBytes() bytes; returns
// the end. skip: the separator bytes to leave out of the next row written,
// set to 0 once a row is.
char* WriteBlock(CompiledExpression& program, std::size_t count, RowOrder order, Selection only,
                 std::uint64_t block, RowImages& images, char* at, std::size_t& skip);
