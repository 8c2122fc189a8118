// The core as the page calls it: plain C functions over the module's memory.
// A table is opened from the field's text; its header and its rows, 64 to a
// block, are then computed whenever the page asks, in any order, so neither the
// pane nor a download ever holds the whole table. An export, the table in one
// of the formats, is given a piece at a time in the same way. Each open tells
// the page what the window would do with its pane. An answer, a question about
// the field's text, is a text that quorvane-cli prints for the same question.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "analysis/equivalence.h"
#include "analysis/minimal_forms.h"
#include "analysis/summary.h"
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
// byte of that range is the lead byte of the first non-ASCII character of the
// texts being normalised (a question about two normalises them in turn, and
// the first has none once it has passed): the message names that whole
// character.
class PageWarning final : public WarningSink {
public:
    PageWarning(char* message, const char* text, const char* other = "")
        : message_(message), text_(text), other_(other) {}

    void ShowWarning(WarningOwner, const char* warning) override {
        std::size_t length = std::min(std::strlen(warning), MessageBytes - 5);
        std::memcpy(message_, warning, length);
        if (length > 0 && static_cast<unsigned char>(warning[length - 1]) >= 0x80) {
            const char* lead = FirstNonAscii(text_);
            if (!*lead) lead = FirstNonAscii(other_);
            if (*lead) {
                message_[length - 1] = *lead;
                while ((static_cast<unsigned char>(*++lead) & 0xC0) == 0x80) message_[length++] = *lead;
            }
        }
        message_[length] = '\0';
    }

private:
    static const char* FirstNonAscii(const char* text) {
        while (*text && static_cast<unsigned char>(*text) < 0x80) ++text;
        return text;
    }

    char* message_;
    const char* text_;  // the texts being normalised
    const char* other_;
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

namespace {
// The rows of an export given in one piece at most: enough to fill a piece
// of about a megabyte, yet few enough to come back soon when a selection
// leaves most rows out.
constexpr std::uint64_t MaxBlocksPerPiece = 4096;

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
}  // namespace

// The options of an export.
struct ExportOptions {
    const TableFormat* format;
    RowOrder order;
    Symbols symbols;
    Selection only;
};

// A table in one of the formats as quorvane-cli writes it to standard output
// (the text format with LF lines and a final LF), given a piece at a time:
// the header, then the rows of the next blocks, then the footer.
struct Export {
    enum class Part { Header, Rows, Footer, Done };

    Export(const ExportOptions& options, Block<char> expressionAsTyped, std::size_t typedLength,
           const char* letters, Block<VariableBinding> table, std::size_t variables, char* text)
        : format(*options.format),
          order(options.order),
          typed(std::move(expressionAsTyped)),
          bindings(std::move(table)),
          count(variables),
          expression(CompiledExpression::Compile(text, bindings.get(), count)),
          info{{typed.get(), typedLength}, {this->letters, count}, std::uint64_t{1} << count,
               options.only, options.symbols, "\n", true},
          rows(format.rows(info), count, order),
          skip(rows.SeparatorBytes()) {  // none before the first row
        std::memcpy(this->letters, letters, count);
        if (format.countsRows && info.only != Selection::All) info.rows = CountRows(expression, count, info.only);
        pieceBytes = std::max({Measured(format.header, info), Measured(format.footer, info),
                               rows.Rows() * rows.RowBytes()});
    }

    const TableFormat& format;
    RowOrder order;
    Block<char> typed;
    char letters[MaxVariables] = {};
    Block<VariableBinding> bindings;
    std::size_t count;
    CompiledExpression expression;
    TableInfo info;
    RowImages rows;
    std::size_t skip;
    std::size_t pieceBytes = 0;  // the room that every piece fits in
    Part part = Part::Header;
    std::uint64_t block = 0;  // the next block of rows
};

// The steps every request shares: text (normalised in place) checked, its
// variables bound in the order asked for, and make(letters, bindings, count)
// compiling it into what the page asked for, at *made. Returns the Outcome;
// message receives the warning, or "" when there is none.
template <class Made, class Make>
std::int32_t Open(char* text, ColumnOrder columns, Made** made, char* message, Make make) {
    *made = nullptr;
    message[0] = '\0';
    PageWarning warnings(message, text);
    if (!PrepareExpression(text, warnings)) return Kept;

    char variables[MaxVariables + 1];
    const std::size_t count = CollectVariables(text, variables);
    if (count == 0) return Nothing;

    Block<VariableBinding> bindings = AllocateBindings(variables, count, columns);
    try {
        if (bindings) *made = make(variables, std::move(bindings), count);
    } catch (MalformedException error) {
        warnings.ShowWarning(WarningOwner::MainWindow, error.message);
        return Emptied;
    } catch (const std::bad_alloc&) {
        warnings.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return Emptied;  // as the window empties its pane for a refused block of the compiler's
    }
    if (!*made) {
        warnings.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return Kept;
    }
    return NewTable;
}

extern "C" {
// Opens the table of text (UTF-8, NUL-terminated; normalised in place) and
// returns the Outcome. *table is the new table for NewTable and null otherwise;
// message (MessageBytes) receives the warning, or "" when there is none.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_open(char* text, Table** table, char* message) {
    return Open(text, ColumnOrder::FirstFastest, table, message,
                [text](const char* letters, Block<VariableBinding> bindings, std::size_t count) {
                    return new (std::nothrow) Table(letters, std::move(bindings), count, text);
                });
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

// Opens an export of text (UTF-8, NUL-terminated; normalised in place) in the
// format of that name, its rows in the order of columns (0 first-fastest, 1
// first-slowest) and trueFirst (0 or 1), the values in symbols (0 T and F, 1 1
// and 0), the rows that only selects (0 all, 1 true, 2 false). The formats that
// show the expression show text as given. As quorvane_open otherwise; a format
// or a number outside these does nothing.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_export_open(char* text, const char* formatName,
                                                       std::int32_t columns, std::int32_t trueFirst,
                                                       std::int32_t symbols, std::int32_t only,
                                                       Export** made, char* message) {
    *made = nullptr;
    message[0] = '\0';
    // Every number from the page is one of the choices it stands for.
    if (columns < 0 || columns > 1 || symbols < 0 || symbols > 1 || only < 0 || only > 2) return Nothing;
    const ExportOptions options{FindTableFormat(formatName),
                                {static_cast<ColumnOrder>(columns), trueFirst != 0},
                                static_cast<Symbols>(symbols), static_cast<Selection>(only)};
    if (!options.format) return Nothing;
    const std::size_t length = std::strlen(text);
    Block<char> typed = AllocateArray<char>(length + 1);
    if (!typed) {
        std::strcpy(message, Message::NotEnoughMemory);
        return Kept;
    }
    std::memcpy(typed.get(), text, length + 1);
    return Open(text, options.order.columns, made, message,
                [&](const char* letters, Block<VariableBinding> bindings, std::size_t count) {
                    return new (std::nothrow)
                        Export(options, std::move(typed), length, letters, std::move(bindings), count, text);
                });
}

EMSCRIPTEN_KEEPALIVE void quorvane_export_close(Export* exported) { delete exported; }

// The bytes that a buffer for quorvane_export_next must have room for.
EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_export_piece_bytes(const Export* exported) {
    return static_cast<std::uint32_t>(exported->pieceBytes);
}

// Writes the export's next piece at out, which has room for capacity bytes,
// at least quorvane_export_piece_bytes; returns its length (0 when the blocks
// of a piece held no row selected), or -1 once the footer has been given.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_export_next(Export* exported, char* out, std::uint32_t capacity) {
    Export& e = *exported;
    const std::size_t room = std::min<std::size_t>(capacity, INT_MAX);
    TextOut text(out, room);
    switch (e.part) {
        case Export::Part::Header:
            e.format.header(text, e.info);
            e.part = Export::Part::Rows;
            break;
        case Export::Part::Rows: {
            const std::uint64_t blocks = BlockCount(e.count);
            const std::size_t blockBytes = e.rows.Rows() * e.rows.RowBytes();
            char* at = out;
            for (std::uint64_t n = 0; n < MaxBlocksPerPiece && e.block < blocks &&
                                      static_cast<std::size_t>(at - out) + blockBytes <= room;
                 ++n, ++e.block) {
                at = WriteBlock(e.expression, e.count, e.order, e.info.only, e.block, e.rows, at, e.skip);
            }
            if (e.block == blocks) e.part = Export::Part::Footer;
            return static_cast<std::int32_t>(at - out);
        }
        case Export::Part::Footer:
            e.format.footer(text, e.info);
            e.part = Export::Part::Done;
            break;
        case Export::Part::Done:
            return -1;
    }
    return static_cast<std::int32_t>(text.Pending().size());
}
}

namespace {
// The most of an answer's text kept for the page; a minimal form of many
// variables can run to hundreds of megabytes.
constexpr std::size_t AnswerKeptBytes = std::size_t{1} << 20;

enum class Question : std::int32_t { Summary = 0, Equivalent = 1, SumOfProducts = 2, ProductOfSums = 3 };

// How a question went (core.js reads these numbers).
enum Answered : std::int32_t {
    Given = 0,         // the answer's text is there
    Refused = 1,       // the expression's message
    RefusedOther = 2,  // the other expression's message
    NoMemory = 3,      // the memory message
    Unknown = 4,       // no such question: nothing was asked
};

// Keeps the first AnswerKeptBytes of a text and counts the rest.
class KeptText final : public ChunkSink {
public:
    explicit KeptText(std::string& kept) : kept_(kept) {}
    bool Write(std::string_view chunk) override {
        Keep(chunk);
        return true;
    }
    void Keep(std::string_view chunk) {
        kept_.append(chunk.substr(0, AnswerKeptBytes - std::min(kept_.size(), AnswerKeptBytes)));
        bytes += chunk.size();
    }
    std::uint64_t bytes = 0;

private:
    std::string& kept_;
};

AnswerOutcome Ask(Question question, char* text, char* other, WarningSink& warnings, KeptText& answer,
                  Side& rejected) {
    switch (question) {
        case Question::Summary: {
            Summary summary;
            const AnswerOutcome outcome = SummariseExpression(text, warnings, summary);
            if (outcome == AnswerOutcome::Answered) answer.Keep(SummaryText(summary));
            return outcome;
        }
        case Question::Equivalent: {
            Equivalence result;
            const AnswerOutcome outcome = CompareExpressions(text, other, warnings, result, rejected);
            if (outcome == AnswerOutcome::Answered) answer.Keep(EquivalenceText(result));
            return outcome;
        }
        case Question::SumOfProducts: return WriteFormOfExpression(text, FormKind::SumOfProducts, warnings, answer);
        case Question::ProductOfSums: return WriteFormOfExpression(text, FormKind::ProductOfSums, warnings, answer);
    }
    return AnswerOutcome::Rejected;
}
}  // namespace

// An answer's text: the first AnswerKeptBytes of it and its whole length.
struct Answer {
    std::string kept;
    std::uint64_t bytes = 0;
};

extern "C" {
// Answers question (0 summary, 1 equivalent to other, 2 sum of products, 3
// product of sums) about text, both UTF-8 and NUL-terminated (other only read
// for 1; both normalised in place), as quorvane-cli does in its default order.
// Returns the Answered; *answer is the answer for Given and null otherwise;
// message (MessageBytes) receives the warning, or "" when there is none.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_answer(char* text, char* other, std::int32_t question,
                                                  Answer** answer, char* message) {
    *answer = nullptr;
    message[0] = '\0';
    if (question < 0 || question > static_cast<std::int32_t>(Question::ProductOfSums)) return Unknown;
    PageWarning warnings(message, text, other);
    Side rejected = Side::Expression;
    try {
        Answer made;
        KeptText sink(made.kept);
        switch (Ask(static_cast<Question>(question), text, other, warnings, sink, rejected)) {
            case AnswerOutcome::Answered: break;
            case AnswerOutcome::Rejected: return rejected == Side::Other ? RefusedOther : Refused;
            case AnswerOutcome::NoMemory:
            case AnswerOutcome::WriteFailed: return NoMemory;  // the sink keeps what it can
        }
        made.bytes = sink.bytes;
        *answer = new Answer(std::move(made));
    } catch (const std::bad_alloc&) {
        warnings.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return NoMemory;
    }
    return Given;
}

EMSCRIPTEN_KEEPALIVE void quorvane_answer_close(Answer* answer) { delete answer; }

EMSCRIPTEN_KEEPALIVE const char* quorvane_answer_text(const Answer* answer) { return answer->kept.data(); }

EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_answer_kept(const Answer* answer) {
    return static_cast<std::uint32_t>(answer->kept.size());
}

// The whole text's length, which may be more than was kept.
EMSCRIPTEN_KEEPALIVE double quorvane_answer_bytes(const Answer* answer) {
    return static_cast<double>(answer->bytes);
}
}
