#pragma once
// A table format: a header, a row layout and a footer, each a small function of
// the table's facts. The rows themselves are copied from the one kept image of
// row_layout.h, so a format never loops over rows. Adding a format is adding
// one file in formats/ and a line in formats.cpp.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "table/row_layout.h"
#include "table/text_out.h"

enum class Symbols { TF, OneZero };      // the value characters of the text formats
// Which rows a table shows: every row, or those where any output is true, or
// those where any output is false (a don't-care is neither).
enum class Selection { All, True, False };

// The name of the module (the entity) that a table or a form written as
// hardware is, unless the user names it.
inline constexpr std::string_view DefaultModule = "quorvane";

struct TableInfo {
    std::string_view expression;  // as the user typed it; empty for a function read from a file
    TableNames names;             // the inputs, in column order, and the outputs
    std::uint64_t rows;           // how many rows follow the header
    Selection only;
    Symbols symbols;
    std::string_view lineBreak;   // the text format's: "\r\n" (saved) or "\n"
    bool finalLineBreak;          // the text format's: one after the last row too
    bool dontCares = false;       // some output has a don't-care row
    std::string_view module = DefaultModule;  // the name of Verilog's module
    // An expression's steps, when its outputs are them and then Result: their
    // texts as typed, trimmed (names.outputs has their columns' names).
    // withSteps: they were asked for, though there may be none.
    std::span<const std::string_view> steps = {};
    bool withSteps = false;
};

// How a format names an expression's step columns.
enum class StepNaming {
    Whole,           // by their texts, however long
    NumberedIfLong,  // "[N]" for a text longer than 40 characters, given in a legend
    Numbered,        // "[N]" for every step, given in a legend
};

// The steps a legend gives, those whose column's name is not their text:
// put(name, text) for each, in order.
template <class Put>
void ForEachNumberedStep(const TableInfo& table, Put put) {
    for (std::size_t k = 0; k < table.steps.size(); ++k) {
        if (table.names.outputs[k] != table.steps[k]) put(table.names.outputs[k], table.steps[k]);
    }
}

struct TableFormat {
    std::string_view name;
    bool countsRows;  // the header gives TableInfo::rows: with --only, a pass to count them
    void (*header)(TextOut& out, const TableInfo& table);
    RowLayout (*rows)(const TableInfo& table);
    void (*footer)(TextOut& out, const TableInfo& table);
    StepNaming steps = StepNaming::Whole;
};

// "T"/"F" or "1"/"0".
std::string_view TrueText(Symbols symbols);
std::string_view FalseText(Symbols symbols);
// The text formats' don't-care: "-".
inline constexpr std::string_view DontCareText = "-";
