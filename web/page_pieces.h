#pragma once
// An export's next piece as the page asks for it, for an expression's export
// and a function's alike.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "table/table_cursor.h"

// The rows of an export given in one piece at most: enough to fill a piece
// of about a megabyte, yet few enough to come back soon when a selection
// leaves most rows out.
inline constexpr std::uint64_t MaxBlocksPerPiece = 4096;

// Writes the cursor's next piece at out, which has room for capacity bytes,
// at least the cursor's PieceBytes. Returns its length (0 when the blocks of
// a piece held no row selected), or -1 once the footer has been given.
inline std::int32_t NextPiece(TableCursor& cursor, char* out, std::uint32_t capacity) {
    TextOut piece(out, std::min<std::size_t>(capacity, INT_MAX));
    if (!cursor.Next(piece, MaxBlocksPerPiece)) return -1;
    return static_cast<std::int32_t>(piece.Pending().size());
}
