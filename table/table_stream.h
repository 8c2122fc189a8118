#pragma once
// The truth table made a piece at a time, for front ends that write it out as
// it goes: memory stays small whatever the number of rows.

#include <string_view>

#include "engine/warning.h"

class ChunkSink {
public:
    // False when the chunk could not be written: the stream stops.
    virtual bool Write(std::string_view chunk) = 0;

protected:
    ~ChunkSink() = default;
};

struct TableFormat {
    std::string_view lineBreak;  // before every row: "\r\n" as the window has it, or "\n"
    bool finalLineBreak;         // one more after the last row
};

enum class TableOutcome {
    Written,      // the whole table went to the sink
    NoVariables,  // nothing to show, nothing said
    Rejected,     // a warning was shown, nothing written
    WriteFailed,  // the sink refused a chunk
};

// The same table and the same warnings as BuildTable, in chunks of at most 64 KiB.
TableOutcome StreamTable(char* text, WarningSink& warnings, TableFormat format, ChunkSink& sink);
