// The core as the page calls it: plain C functions over the module's memory.
// A table is opened from the field's text; its header and its rows, 64 to a
// block, are then computed whenever the page asks, in any order, so neither the
// pane nor a download ever holds the whole table. Each open tells the page what
// the window would do with its pane.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/compiler.h"
#include "engine/evaluator.h"
#include "engine/messages.h"
#include "engine/normaliser.h"
#include "table/formats/formats.h"
#include "table/table_layout.h"
#include "table/table_rows.h"

namespace {
// The page reads these numbers (core.js).
enum Outcome : std::int32_t {
    NewTable = 0,  // the table replaces the pane's
    Nothing = 1,   // no variables: nothing changes and nothing is said
    Kept = 2,      // a warning; the pane keeps its table
    Emptied = 3,   // a warning; the pane is emptied
};

// The page's buffer for a warning, NUL-terminated.
constexpr std::size_t MessageBytes = 128;

// Keeps the request's warning for the page's dialog. The field's text comes as
// UTF-8 and the normaliser rejects every byte from 0x80 up, so an offending
// byte of that range is the lead byte of the text's first non-ASCII character:
// the message names that whole character.
class PageWarning final : public WarningSink {
public:
    PageWarning(const char* text, char* message) : text_(text), message_(message) {}

    void ShowWarning(WarningOwner, const char* warning) override {
        std::size_t length = std::min(std::strlen(warning), MessageBytes - 5);
        std::memcpy(message_, warning, length);
        if (length > 0 && static_cast<unsigned char>(warning[length - 1]) >= 0x80) {
            const char* lead = text_;
            while (static_cast<unsigned char>(*lead) < 0x80) ++lead;
            message_[length - 1] = *lead;
            while ((static_cast<unsigned char>(*++lead) & 0xC0) == 0x80) message_[length++] = *lead;
        }
        message_[length] = '\0';
    }

private:
    const char* text_;  // the text being normalised
    char* message_;
};
}  // namespace

// The window's table: CR LF before each row, T and F.
TableInfo WindowTable(std::string_view letters) {
    return {{}, letters, 0, Selection::All, Symbols::TF, "\r\n", false};
}

// One table: its letters, the compiled expression and the kept image of a
// block of rows.
struct Table {
    Table(const char* letters, Block<VariableBinding> table, std::size_t variables, char* text)
        : bindings(std::move(table)),
          count(variables),
          expression(CompiledExpression::Compile(text, bindings.get(), count)),
          rows(TextFormat.rows(WindowTable({letters, variables})), count, {}) {
        std::memcpy(this->letters, letters, count);
    }

    char letters[MaxVariables] = {};
    Block<VariableBinding> bindings;
    std::size_t count;
    CompiledExpression expression;
    RowImages rows;
};

extern "C" {
// Opens the table of text (UTF-8, NUL-terminated; normalised in place) and
// returns the Outcome. *table is the new table for NewTable and null otherwise;
// message (MessageBytes) receives the warning, or "" when there is none.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_open(char* text, Table** table, char* message) {
    *table = nullptr;
    message[0] = '\0';
    PageWarning warnings(text, message);
    if (!PrepareExpression(text, warnings)) return Kept;

    char variables[MaxVariables + 1];
    const std::size_t count = CollectVariables(text, variables);
    if (count == 0) return Nothing;

    Block<VariableBinding> bindings = AllocateBindings(variables, count, ColumnOrder::FirstFastest);
    try {
        if (bindings) *table = new (std::nothrow) Table(variables, std::move(bindings), count, text);
    } catch (MalformedException error) {
        warnings.ShowWarning(WarningOwner::MainWindow, error.message);
        return Emptied;
    }
    if (!*table) {
        warnings.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return Kept;
    }
    return NewTable;
}

EMSCRIPTEN_KEEPALIVE void quorvane_close(Table* table) { delete table; }

// The memory message, for the page's own blocks in the module's memory.
EMSCRIPTEN_KEEPALIVE const char* quorvane_memory_message() { return Message::NotEnoughMemory; }

EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_variables(const Table* table) {
    return static_cast<std::uint32_t>(table->count);
}

// Writes the header line ("A B Result", at most 2 x 25 + 6 bytes) at out;
// returns its length.
EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_header(const Table* table, char* out) {
    TextOut header(out, 2 * MaxVariables + 6);
    TextFormat.header(header, WindowTable({table->letters, table->count}));
    return static_cast<std::uint32_t>(header.Pending().size());
}

// The bytes of one block of rows.
EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_block_bytes(const Table* table) {
    return static_cast<std::uint32_t>(table->rows.Rows() * table->rows.RowBytes());
}

// Writes the rows of blocks first to first + count - 1 (those that exist) at
// out, each row a CR LF, the values each followed by a space, and the result;
// returns the bytes written.
EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_blocks(Table* table, std::uint32_t first,
                                                   std::uint32_t count, char* out) {
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{first} + count, BlockCount(table->count));
    char* at = out;
    std::size_t skip = 0;  // the window's rows have no separator
    for (std::uint64_t block = first; block < end; ++block) {
        at = WriteBlock(table->expression, table->count, {}, Selection::All, block, table->rows, at, skip);
    }
    return static_cast<std::uint32_t>(at - out);
}
}
