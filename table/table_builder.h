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

#include "table/table_layout.h"
#include "table/table_shell.h"

// Bytes of the table of n variables including its terminator:
// (2^n + 1) x (2n + 3) + 4.
std::size_t TableSize(std::size_t variables);

// text: the field's text, NUL-terminated; it is normalised in place.
// - invalid character: its warning (no owner), the pane keeps its text;
// - no variables: nothing at all;
// - the builder's own blocks refused (the bindings, the work copy, the output
//   block, in that order): the memory warning, the pane keeps its text;
// - the expression fails (syntax, or a refused block of its compilation): its
//   message, the pane emptied;
// - otherwise the pane gets the whole table, once, written into one block of
//   exactly TableSize bytes.
void BuildTable(char* text, TableShell& pane);
