// The core as the page calls it: plain C functions over the module's memory.
// A table is opened from the field's text; its header and its rows, 64 to a
// block, are then computed whenever the page asks, in any order, so neither the
// pane nor a download ever holds the whole table. An export, the table in one
// of the formats, is given a piece at a time in the same way. Each open tells
// the page what the window would do with its pane. An answer, a question about
// the field's text, is a text that quorvane-cli prints for the same question
// (the map: quorvane-cli --kmap --sop --format json). With its steps, a
// table has a column per step of the expression before Result, named as the
// text format names them (quorvane-cli --steps).

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/equivalence.h"
#include "analysis/expression_function.h"
#include "analysis/karnaugh_map.h"
#include "analysis/maps/map_formats.h"
#include "analysis/minimal_forms.h"
#include "analysis/summary.h"
#include "engine/messages.h"
#include "engine/notation.h"
#include "table/expression_rows.h"
#include "table/formats/formats.h"
#include "table/option_names.h"
#include "table/prepared_expression.h"
#include "table/step_columns.h"
#include "table/table_cursor.h"
#include "table/table_layout.h"
#include "table/table_rows.h"
#include "web/page_answer.h"
#include "web/page_pieces.h"
#include "web/page_warning.h"

namespace {
// The page reads these numbers (core.js).
enum Outcome : std::int32_t {
    NewTable = 0,  // the table replaces the pane's
    Nothing = 1,   // no variables: nothing changes and nothing is said
    Kept = 2,      // a warning; the pane keeps its table
    Emptied = 3,   // a warning; the pane is emptied
};

enum class Question { Summary, Equivalent, SumOfProducts, ProductOfSums, Map };

// The questions, by quorvane-cli's options.
constexpr Named<Question> QuestionNames[] = {{"summary", Question::Summary},
                                             {"equivalent", Question::Equivalent},
                                             {"sop", Question::SumOfProducts},
                                             {"pos", Question::ProductOfSums},
                                             {"map", Question::Map}};

}  // namespace

// The window's table: CR LF before each row, in the symbols asked for (the
// window's are T and F).
TableInfo WindowTable(const LetterNames& names, Symbols symbols = Symbols::TF) {
    return {{}, names.Names(), 0, Selection::All, symbols, "\r\n", false};
}

// How the pane shows a table: the window's order and symbols, and no steps,
// unless asked.
struct View {
    RowOrder order;
    Symbols symbols = Symbols::TF;
    bool steps = false;
};

// The rows as the pane reads them: the window's, or with the steps each value
// followed by one space whatever its column's name, so that the page splits a
// row at its spaces.
RowLayout PaneLayout(const LetterNames& names, const View& view) {
    RowLayout layout = TextFormat.rows(WindowTable(names, view.symbols));
    if (view.steps) layout.padTo = {};
    return layout;
}

// The step columns of an expression prepared with its places, as the text
// format names them; none without the steps.
std::shared_ptr<const StepColumns> StepsShown(const PreparedExpression& expression, const View& view) {
    if (!view.steps) return nullptr;
    return std::make_shared<const StepColumns>(expression.Typed(), expression.Program().Steps(), TextFormat.steps);
}

// Each name followed by a NUL.
std::string NulList(std::span<const std::string_view> names) {
    std::string list;
    for (std::string_view name : names) list.append(name).push_back('\0');
    return list;
}

// One table: the compiled expression and the kept image of a block of rows.
struct Table {
    Table(PreparedExpression prepared, View shown)
        : expression(std::move(prepared)),
          view(shown),
          names(expression.RowColumns().Letters()),
          source(expression.Program(), expression.RowColumns().Letters(), StepsShown(expression, view)),
          rows(PaneLayout(names, view), expression.Variables(), view.order, source.Outputs()),
          columns(NulList(source.Names().inputs) + NulList(source.Names().outputs)),
          legend(Legend()) {}

    // The text format's legend of the steps numbered: "[N] TEXT" lines.
    std::string Legend() const {
        std::string text;
        const TableNames shown = source.Names();
        const TableInfo info{{}, shown, 0, Selection::All, view.symbols, "\n", false, false, DefaultModule,
                             source.StepTexts(), view.steps};
        ForEachNumberedStep(info, [&](std::string_view name, std::string_view step) {
            text.append(name).append(" ").append(step).append("\n");
        });
        return text;
    }

    PreparedExpression expression;
    View view;
    LetterNames names;
    ExpressionRows source;
    RowImages rows;
    std::string columns;  // the columns' names, each followed by a NUL
    std::string legend;
};

// A table in one of the formats as quorvane-cli writes it to standard output
// (the text format with LF lines and a final LF), given a piece at a time.
struct Export {
    Export(PreparedExpression prepared, std::string typedText, TableRequest asked)
        : expression(std::move(prepared)), typed(std::move(typedText)), request(Typed(asked, typed)),
          cursor(expression, request) {}

    static TableRequest Typed(TableRequest request, const std::string& typed) {
        request.expression = typed;
        return request;
    }

    PreparedExpression expression;
    std::string typed;  // the formats that show the expression show it as given
    TableRequest request;
    TableCursor cursor;
};

namespace {
// The steps every request shares: text (normalised in place) checked, its
// variables bound in the order asked for and compiled, and make(expression)
// making what the page asked for of it, at *made. Returns the Outcome, what
// the window would do with its pane; message receives the warning, or ""
// when there is none.
template <class Made, class Make>
std::int32_t Open(char* text, RowOrder order, Made** made, char* message, Make make,
                  Places places = Places::Untracked) {
    *made = nullptr;
    message[0] = '\0';
    PageWarning warnings(message, text);
    PreparedExpression expression(text, warnings, places);
    if (expression.Checked() == Preparation::NoVariables) return Nothing;
    if (expression.Checked() != Preparation::Ready) return Kept;  // rejected, or the places' block refused
    if (expression.Bind(warnings, order) != Preparation::Ready) return Kept;
    // As the window empties its pane for the expression's message, and for a
    // refused block of the compiler's.
    if (expression.Compile(warnings) != Preparation::Ready) return Emptied;
    try {
        *made = make(std::move(expression));
    } catch (const std::bad_alloc&) {
        warnings.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return Emptied;  // a block of the rows' images
    }
    if (!*made) {
        warnings.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return Kept;  // the page's own object
    }
    return NewTable;
}

// The names the page gives choices by, one after another, each after a NUL.
template <class Names>
std::string NameList(const Names& names) {
    std::string list;
    for (const auto& named : names) list.append(named.name).push_back('\0');
    return list;
}

std::string FormatNames() {
    std::string list;
    for (const TableFormat* format : TableFormats()) list.append(format->name).push_back('\0');
    return list;
}
}  // namespace

extern "C" {
// Opens the table of text (UTF-8, NUL-terminated; normalised in place) and
// returns the Outcome: the rows in the column order of that name, counting
// down from all true for trueFirst (0 or 1), in the symbols of that name
// (quorvane_names; the window's: first-fastest, 0, TF), with a column per
// step before Result for steps (0 or 1; the window's: 0). *table is the
// new table for NewTable and null otherwise; message (MessageBytes) receives
// the warning, or "" when there is none. A name it does not know does nothing.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_open(char* text, const char* orderName, std::int32_t trueFirst,
                                                const char* symbolsName, std::int32_t steps, Table** table,
                                                char* message) {
    *table = nullptr;
    message[0] = '\0';
    const ColumnOrder* columns = FindNamed(ColumnOrderNames, orderName);
    const Symbols* symbols = FindNamed(SymbolNames, symbolsName);
    if (!columns || !symbols || (trueFirst != 0 && trueFirst != 1) || (steps != 0 && steps != 1)) return Nothing;
    const View view{{*columns, trueFirst == 1}, *symbols, steps == 1};
    return Open(
        text, view.order, table, message,
        [&](PreparedExpression expression) { return new (std::nothrow) Table(std::move(expression), view); },
        view.steps ? Places::Tracked : Places::Untracked);
}

EMSCRIPTEN_KEEPALIVE void quorvane_close(Table* table) { delete table; }

// Reads text (UTF-8, NUL-terminated) in the common notations: writes the
// translation, NUL-terminated, at out (room for the text's length and its
// NUL: a translation is never longer), and for each of its bytes the start
// and the end of the typed bytes it was read from at origins (two numbers a
// byte). Returns the translation's length, or -1 when a block was refused.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_translate(const char* text, char* out, std::uint32_t* origins) {
    try {
        const Translation translation = TranslateCommonNotation(text);
        translation.text.copy(out, translation.text.size());
        out[translation.text.size()] = '\0';
        for (std::size_t i = 0; i < translation.origins.size(); ++i) {
            origins[2 * i] = static_cast<std::uint32_t>(translation.origins[i].start);
            origins[2 * i + 1] = static_cast<std::uint32_t>(translation.origins[i].end);
        }
        return static_cast<std::int32_t>(translation.text.size());
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

// Where the last request's message is, in bytes of the text it was given:
// its start for which 0, its end for 1; -1 when the core did not say.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_message_place(std::int32_t which) {
    if (!PageWarning::place) return -1;
    return static_cast<std::int32_t>(which == 0 ? PageWarning::place->start : PageWarning::place->end);
}

// The memory message, for the page's own blocks in the module's memory.
EMSCRIPTEN_KEEPALIVE const char* quorvane_memory_message() { return Message::NotEnoughMemory; }

EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_variables(const Table* table) {
    return static_cast<std::uint32_t>(table->expression.Variables());
}

// The names of the table's columns, the variables, the steps and Result,
// each followed by a NUL.
EMSCRIPTEN_KEEPALIVE const char* quorvane_columns(const Table* table) { return table->columns.c_str(); }

// The legend of the steps whose columns are numbered, a line "[N] TEXT" each
// with LF, as the text format gives it above the table; "" when none is.
EMSCRIPTEN_KEEPALIVE const char* quorvane_legend(const Table* table) { return table->legend.c_str(); }

// Writes the window's header line ("A B Result", at most 2 x 25 + 6 bytes)
// at out, without the steps; returns its length.
EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_header(const Table* table, char* out) {
    TextOut header(out, 2 * MaxVariables + 6);
    TextFormat.header(header, WindowTable(table->names, table->view.symbols));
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
    const std::uint64_t blocks = BlockCount(table->expression.Variables());
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{first} + count, blocks);
    char* at = out;
    std::size_t skip = 0;  // the window's rows have no separator
    for (std::uint64_t block = first; block < end; ++block) {
        at = WriteBlock(table->source, table->view.order, Selection::All, block, table->rows, at, skip);
    }
    return static_cast<std::uint32_t>(at - out);
}

// The names of a kind of choice (0 formats, 1 orders, 2 symbols, 3
// selections, 4 questions), each followed by a NUL, and an empty name last;
// null for another kind. The page offers these and gives them back as they are.
EMSCRIPTEN_KEEPALIVE const char* quorvane_names(std::int32_t kind) {
    static const std::string lists[] = {FormatNames(), NameList(ColumnOrderNames), NameList(SymbolNames),
                                        NameList(SelectionNames), NameList(QuestionNames)};
    return kind >= 0 && kind < static_cast<std::int32_t>(std::size(lists)) ? lists[kind].c_str() : nullptr;
}

// Opens an export of text (UTF-8, NUL-terminated; normalised in place) with
// the choices of those names (quorvane_names): the format, the column order,
// the values' symbols and the rows selected, trueFirst (0 or 1) for the
// rows counting down, and steps (0 or 1) for a column per step, as
// quorvane-cli --steps (in pla and verilog with every row only: a row left
// out there would give the steps wrong values). The formats that show the expression show text as given.
// As quorvane_open otherwise; a name it does not know does nothing.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_export_open(char* text, const char* formatName, const char* orderName,
                                                       std::int32_t trueFirst, const char* symbolsName,
                                                       const char* onlyName, std::int32_t steps, Export** made,
                                                       char* message) {
    *made = nullptr;
    message[0] = '\0';
    const TableFormat* format = FindTableFormat(formatName);
    const ColumnOrder* columns = FindNamed(ColumnOrderNames, orderName);
    const Symbols* symbols = FindNamed(SymbolNames, symbolsName);
    const Selection* only = FindNamed(SelectionNames, onlyName);
    if (!format || !columns || !symbols || !only || (trueFirst != 0 && trueFirst != 1)) return Nothing;
    const bool rowsLeftOut = *only != Selection::All && (format == &PlaFormat || format == &VerilogFormat);
    if ((steps != 0 && steps != 1) || (steps == 1 && rowsLeftOut)) return Nothing;
    TableRequest request{format, {}, {*columns, trueFirst == 1}, *only, *symbols};
    request.steps = steps == 1;
    std::string typed;
    try {
        typed = text;
    } catch (const std::bad_alloc&) {
        std::strcpy(message, Message::NotEnoughMemory);
        return Kept;
    }
    return Open(
        text, request.order, made, message,
        [&](PreparedExpression expression) {
            return new (std::nothrow) Export(std::move(expression), std::move(typed), request);
        },
        request.steps ? Places::Tracked : Places::Untracked);
}

EMSCRIPTEN_KEEPALIVE void quorvane_export_close(Export* exported) { delete exported; }

// The bytes that a buffer for quorvane_export_next must have room for.
EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_export_piece_bytes(const Export* exported) {
    return static_cast<std::uint32_t>(exported->cursor.PieceBytes());
}

// Writes the export's next piece at out, which has room for capacity bytes,
// at least quorvane_export_piece_bytes: the header, then the rows of blocks
// in turn, then the footer. Returns its length (0 when the blocks of a piece
// held no row selected), or -1 once the footer has been given.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_export_next(Export* exported, char* out, std::uint32_t capacity) {
    return NextPiece(exported->cursor, out, capacity);
}
}

namespace {
// How a question went (core.js reads these numbers).
enum Answered : std::int32_t {
    Given = 0,         // the answer's text is there
    Refused = 1,       // the expression's message
    RefusedOther = 2,  // the other expression's message
    NoMemory = 3,      // the memory message
    Unknown = 4,       // no such question: nothing was asked
};

// The Karnaugh map of the expression with the groups of its minimal sum of
// products, as the JSON map format writes it; nothing for an expression of
// more inputs than a map has, or of none.
AnswerOutcome WriteMapOfExpression(char* text, WarningSink& warnings, KeptText& answer) {
    Function function;
    std::size_t rejected = 0;
    char* const texts[] = {text};
    const AnswerOutcome outcome = FunctionOfExpressions(texts, warnings, function, rejected);
    if (outcome != AnswerOutcome::Answered || function.Inputs() < 1 || function.Inputs() > MaxMapInputs) return outcome;
    answer.Keep(JsonMap.render(MapsOf(function, FormKind::SumOfProducts), Symbols::OneZero));
    return outcome;
}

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
        case Question::Map: return WriteMapOfExpression(text, warnings, answer);
    }
    return AnswerOutcome::Rejected;
}
}  // namespace

extern "C" {
// Answers the question of that name (quorvane_names: summary, equivalent to
// other, sum of products, product of sums) about text, both UTF-8 and
// NUL-terminated (other only read for equivalent; both normalised in place),
// as quorvane-cli does in its default order.
// Returns the Answered; *answer is the answer for Given and null otherwise;
// message (MessageBytes) receives the warning, or "" when there is none.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_answer(char* text, char* other, const char* questionName,
                                                  Answer** answer, char* message) {
    *answer = nullptr;
    message[0] = '\0';
    const Question* question = FindNamed(QuestionNames, questionName);
    if (!question) return Unknown;
    PageWarning warnings(message, text, other);
    Side rejected = Side::Expression;
    try {
        Answer made;
        KeptText sink(made.kept);
        switch (Ask(*question, text, other, warnings, sink, rejected)) {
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
