#pragma once
// Builds the whole truth table of the text in the input field and hands it to
// the shell's output pane, or tells the user why it cannot.
//
// The table: a header of the variables in order of first appearance, each
// followed by a space, then "Result"; then one row per assignment, each preceded
// by CR LF, giving each variable's value and a space, then the result. Rows count
// in binary with the first column as the lowest digit, starting all false. No line
// break follows the last row.

#include <cstddef>

#include "table/table_shell.h"

// The most variables a table can have: the 27 operand characters less 'T' and 'F'.
inline constexpr std::size_t MaxVariables = 25;

// Bytes of the table of n variables including its terminator:
// (2^n + 1) x (2n + 3) + 4.
std::size_t TableSize(std::size_t variables);

// text: the field's text, NUL-terminated; it is normalised in place.
// - invalid character: its warning (no owner), the pane keeps its text;
// - no variables: nothing at all;
// - the builder's own blocks refused: the memory warning, the pane keeps its text;
// - the evaluator fails (syntax, or memory on any row): its message, pane emptied;
// - otherwise the pane gets the whole table, once.
void BuildTable(char* text, TableShell& pane);
