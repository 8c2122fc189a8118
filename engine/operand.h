#pragma once
// The operands of a normalised expression and the bindings that give them values.

#include <cstdint>

// The characters that stand for an operand: 'A' through '[' (the capitals and the
// left square bracket). 'T' and 'F' are the constants; the other 25 are variables.
struct OperandChar {
    static constexpr char First = 'A';
    static constexpr char Last = '[';
    static constexpr char True = 'T';
    static constexpr char False = 'F';

    static constexpr bool Contains(char c) { return c >= First && c <= Last; }
    static constexpr bool IsVariable(char c) { return Contains(c) && c != True && c != False; }
    static constexpr char Of(bool value) { return value ? True : False; }
};

// One variable and its current value (0 false, 1 true); two bytes, as the table
// builder lays them out.
struct VariableBinding {
    char letter;
    std::uint8_t value;
};
static_assert(sizeof(VariableBinding) == 2);

// An array of bindings whose count travels alongside it. Lookup is a linear scan
// from the first binding; the first match wins.
using VariableTable = const VariableBinding*;
