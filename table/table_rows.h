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
