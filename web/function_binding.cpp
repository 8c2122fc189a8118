// The page's functions, as quorvane-cli makes them: several expressions as
// one function (quorvane-cli -e EXPR -e EXPR), or a file's text read by the
// core's readers (quorvane-cli --from FILE). A function is made, then its
// table, its export or its answer is made of it, and it is closed. The table
// gives its header and its blocks of rows as the expression's table does
// (binding.cpp), the export its pieces, the answer the text quorvane-cli
// prints with --summary, --sop, --pos, or the map of --kmap --sop --format json.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "analysis/expression_function.h"
#include "analysis/function_forms.h"
#include "analysis/function_summary.h"
#include "analysis/karnaugh_map.h"
#include "analysis/maps/map_formats.h"
#include "engine/messages.h"
#include "table/formats/formats.h"
#include "table/function_rows.h"
#include "table/option_names.h"
#include "table/readers/function_reader.h"
#include "table/table_cursor.h"
#include "table/table_rows.h"
#include "web/page_answer.h"
#include "web/page_pieces.h"
#include "web/page_warning.h"

namespace {
// Why the last function was not made, as the page shows it, and which
// expression was rejected (-1 for a file, or for the memory message).
std::string functionMessage;
std::int32_t rejectedExpression = -1;

// A warning, and its place in its text, kept until the expression it is
// about is known.
class KeptWarning final : public WarningSink {
public:
    bool ShowsPlaces() const override { return true; }
    void ShowWarningAt(WarningOwner shownBy, const char* warning, std::string_view, TypedSpan at) override {
        ShowWarning(shownBy, warning);
        place = at;
    }
    void ShowWarning(WarningOwner shownBy, const char* warning) override {
        owner = shownBy;
        text = warning;
    }
    WarningOwner owner = WarningOwner::MainWindow;
    std::string text;
    std::optional<TypedSpan> place;
};

// Collects a header (of any length: a file names its columns as it likes).
class Collected final : public ChunkSink {
public:
    bool Write(std::string_view chunk) override {
        text.append(chunk);
        return true;
    }
    std::string text;
};

Function* Made(Function function) {
    Function* made = new (std::nothrow) Function(std::move(function));
    if (!made) functionMessage = Message::NotEnoughMemory;
    return made;
}

// The message of a file that describes no function, as quorvane-cli prints it.
std::string FileMessage(const char* name, const ReadError& error) {
    return std::string(name) + ":" + std::to_string(error.line) + ": " + error.message;
}

enum class FunctionQuestion { Summary, SumOfProducts, ProductOfSums, Map };

constexpr Named<FunctionQuestion> FunctionQuestionNames[] = {{"summary", FunctionQuestion::Summary},
                                                             {"sop", FunctionQuestion::SumOfProducts},
                                                             {"pos", FunctionQuestion::ProductOfSums},
                                                             {"map", FunctionQuestion::Map}};

void Ask(const Function& function, FunctionQuestion question, KeptText& answer) {
    switch (question) {
        case FunctionQuestion::Summary: answer.Keep(FunctionSummaryText(function, SummariseFunction(function))); break;
        case FunctionQuestion::SumOfProducts:
        case FunctionQuestion::ProductOfSums: {
            const FormKind kind = question == FunctionQuestion::SumOfProducts ? FormKind::SumOfProducts
                                                                              : FormKind::ProductOfSums;
            WriteFunctionForms(function, kind, answer);
            break;
        }
        case FunctionQuestion::Map:
            // Nothing for a function of more inputs than a map has.
            if (function.Inputs() >= 1 && function.Inputs() <= MaxMapInputs) {
                answer.Keep(JsonMap.render(MapsOf(function, FormKind::SumOfProducts), Symbols::OneZero));
            }
            break;
    }
}
}  // namespace

// A function's table as the pane shows it: the window's layout (the values of
// a longer name padded to stand under it), CR LF before each row.
struct FunctionTable {
    FunctionTable(Function made, RowOrder shown, Symbols symbols)
        : function(std::move(made)),
          order(shown),
          source(function, order.columns),
          info{{}, source.Names(), function.rows[0].Rows(), Selection::All, symbols, "\r\n", false,
               source.HasDontCares()},
          rows(TextFormat.rows(info), function.Inputs(), order, function.Outputs()) {
        Collected collected;
        char buffer[256];
        TextOut out(buffer, sizeof buffer, collected);
        TextFormat.header(out, info);
        out.Flush();
        header = std::move(collected.text);
    }

    Function function;
    RowOrder order;
    FunctionRows source;
    TableInfo info;
    RowImages rows;
    std::string header;
};

// A function's table in one of the formats, as quorvane-cli --from writes it
// to standard output, given a piece at a time.
struct FunctionExport {
    FunctionExport(Function made, const TableRequest& asked)
        : function(std::move(made)), request(asked), cursor(function, request) {}

    Function function;
    TableRequest request;
    TableCursor cursor;
};

extern "C" {
// The function of count expressions, one after another at texts, each
// NUL-terminated (normalised in place): an output per expression, over the
// variables of all. Null when one is rejected (quorvane_function_rejected
// says which, and quorvane_message_place where in it) or memory is refused;
// quorvane_function_message says why.
EMSCRIPTEN_KEEPALIVE Function* quorvane_function_of_expressions(char* texts, std::uint32_t count) {
    functionMessage.clear();
    rejectedExpression = -1;
    try {
        std::vector<char*> starts;
        for (char* at = texts; starts.size() < count; at += std::strlen(at) + 1) starts.push_back(at);
        KeptWarning warnings;
        Function function;
        std::size_t rejected = 0;
        switch (FunctionOfExpressions(starts, warnings, function, rejected)) {
            case AnswerOutcome::Answered: return Made(std::move(function));
            case AnswerOutcome::Rejected: {
                // The warning names a character of the text it is about.
                char message[MessageBytes];
                PageWarning(message, starts[rejected]).ShowWarning(warnings.owner, warnings.text.c_str());
                PageWarning::place = warnings.place;
                functionMessage = message;
                rejectedExpression = static_cast<std::int32_t>(rejected);
                return nullptr;
            }
            case AnswerOutcome::NoMemory:
            case AnswerOutcome::WriteFailed: break;
        }
    } catch (const std::bad_alloc&) {
    }
    functionMessage = Message::NotEnoughMemory;
    return nullptr;
}

// The function that the file's bytes describe, in the format of its name's
// extension (.pla, .csv, .tsv, .json or .txt); outputs: how many columns at
// the end of a csv, tsv or text table are outputs (0 or 1 for the last one
// alone). Null when the file describes none, or memory is refused;
// quorvane_function_message says why ("NAME:LINE: message" for an error in it).
EMSCRIPTEN_KEEPALIVE Function* quorvane_function_of_file(const char* bytes, std::uint32_t length, const char* name,
                                                         std::uint32_t outputs) {
    functionMessage.clear();
    rejectedExpression = -1;
    try {
        const std::optional<FunctionFormat> format = FormatOfExtension(name);
        if (!format) {
            functionMessage = std::string("cannot tell the format of ") + name +
                              " from its name: it should end in .pla, .csv, .tsv, .json or .txt";
            return nullptr;
        }
        ReadResult read = ReadFunction({bytes, length}, *format, outputs);
        if (auto* function = std::get_if<Function>(&read)) return Made(std::move(*function));
        functionMessage = FileMessage(name, std::get<ReadError>(read));
        return nullptr;
    } catch (const std::bad_alloc&) {
        functionMessage = Message::NotEnoughMemory;
        return nullptr;
    }
}

EMSCRIPTEN_KEEPALIVE const char* quorvane_function_message() { return functionMessage.c_str(); }

EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_function_rejected() { return rejectedExpression; }

EMSCRIPTEN_KEEPALIVE void quorvane_function_close(Function* function) { delete function; }

EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_function_inputs(const Function* function) {
    return static_cast<std::uint32_t>(function->Inputs());
}

// The function's table in the pane's view (the names as quorvane_open takes
// them), made of the function, which is left empty and still to be closed.
// Null when the function has no inputs, or when memory or a name is refused.
EMSCRIPTEN_KEEPALIVE FunctionTable* quorvane_function_table(Function* function, const char* orderName,
                                                            std::int32_t trueFirst, const char* symbolsName) {
    const ColumnOrder* columns = FindNamed(ColumnOrderNames, orderName);
    const Symbols* symbols = FindNamed(SymbolNames, symbolsName);
    if (!columns || !symbols || function->Inputs() == 0 || function->Outputs() == 0) return nullptr;
    try {
        return new FunctionTable(std::move(*function), {*columns, trueFirst == 1}, *symbols);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

EMSCRIPTEN_KEEPALIVE void quorvane_function_table_close(FunctionTable* table) { delete table; }

EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_function_variables(const FunctionTable* table) {
    return static_cast<std::uint32_t>(table->function.Inputs());
}

EMSCRIPTEN_KEEPALIVE const char* quorvane_function_header(const FunctionTable* table) { return table->header.c_str(); }

EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_function_block_bytes(const FunctionTable* table) {
    return static_cast<std::uint32_t>(table->rows.Rows() * table->rows.RowBytes());
}

// As quorvane_blocks, for the function's table.
EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_function_blocks(FunctionTable* table, std::uint32_t first,
                                                            std::uint32_t count, char* out) {
    const std::uint64_t blocks = BlockCount(table->function.Inputs());
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{first} + count, blocks);
    char* at = out;
    std::size_t skip = 0;
    for (std::uint64_t block = first; block < end; ++block) {
        at = WriteBlock(table->source, table->order, Selection::All, block, table->rows, at, skip);
    }
    return static_cast<std::uint32_t>(at - out);
}

// The function's export with the choices of those names (as
// quorvane_export_open takes them), made of the function as
// quorvane_function_table is. Null when a name, the function or memory is refused.
EMSCRIPTEN_KEEPALIVE FunctionExport* quorvane_function_export(Function* function, const char* formatName,
                                                              const char* orderName, std::int32_t trueFirst,
                                                              const char* symbolsName, const char* onlyName) {
    const TableFormat* format = FindTableFormat(formatName);
    const ColumnOrder* columns = FindNamed(ColumnOrderNames, orderName);
    const Symbols* symbols = FindNamed(SymbolNames, symbolsName);
    const Selection* only = FindNamed(SelectionNames, onlyName);
    if (!format || !columns || !symbols || !only || function->Inputs() == 0 || function->Outputs() == 0) return nullptr;
    try {
        return new FunctionExport(std::move(*function), {format, {}, {*columns, trueFirst == 1}, *only, *symbols});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

EMSCRIPTEN_KEEPALIVE void quorvane_function_export_close(FunctionExport* exported) { delete exported; }

EMSCRIPTEN_KEEPALIVE std::uint32_t quorvane_function_export_piece_bytes(const FunctionExport* exported) {
    return static_cast<std::uint32_t>(exported->cursor.PieceBytes());
}

// As quorvane_export_next, for the function's export.
EMSCRIPTEN_KEEPALIVE std::int32_t quorvane_function_export_next(FunctionExport* exported, char* out,
                                                                std::uint32_t capacity) {
    return NextPiece(exported->cursor, out, capacity);
}

// The answer to the question of that name (summary, sop, pos or map) about
// the function, as quorvane_answer gives it; null for a question it does not
// know, or when memory is refused.
EMSCRIPTEN_KEEPALIVE Answer* quorvane_function_answer(const Function* function, const char* questionName) {
    const FunctionQuestion* question = FindNamed(FunctionQuestionNames, questionName);
    if (!question) return nullptr;
    try {
        Answer made;
        KeptText sink(made.kept);
        Ask(*function, *question, sink);
        made.bytes = sink.bytes;
        return new Answer(std::move(made));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
}
