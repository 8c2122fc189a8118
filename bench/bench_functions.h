#pragma once
// The benchmarks' functions of several outputs: random ones, with
// don't-cares, and arithmetic ones whose outputs share many terms.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "table/function.h"

inline std::string NumberedName(char letter, std::size_t k) {
    std::string name(1, letter);
    name += std::to_string(k);
    return name;
}

// inputs x0, x1, ... and outputs f0, f1, ..., every row OFF.
inline Function BlankFunction(std::size_t inputs, std::size_t outputs) {
    Function function;
    for (std::size_t k = 0; k < inputs; ++k) function.inputs.push_back(NumberedName('x', k));
    for (std::size_t o = 0; o < outputs; ++o) {
        function.outputs.push_back(NumberedName('f', o));
        function.rows.emplace_back(inputs);
    }
    return function;
}

// The outputs given, over inputs x0, x1, ..., named f0, f1, ...
inline Function FunctionOfOutputs(std::vector<OutputRows> outputs) {
    Function function = BlankFunction(outputs.front().Inputs(), 0);
    for (std::size_t o = 0; o < outputs.size(); ++o) function.outputs.push_back(NumberedName('f', o));
    function.rows = std::move(outputs);
    return function;
}

// Each row of each output ON with chance on percent, don't-care with chance
// dontCare percent; the same function for the same sizes.
inline Function RandomFunction(std::size_t inputs, std::size_t outputs, unsigned on, unsigned dontCare) {
    std::mt19937 random(static_cast<unsigned>(inputs * 1000 + outputs * 100 + on + dontCare));
    Function function = BlankFunction(inputs, outputs);
    for (OutputRows& rows : function.rows) {
        for (std::uint32_t a = 0; a < rows.Rows(); ++a) {
            const unsigned roll = random() % 100;
            rows.Set(a, roll < on ? RowValue::On : roll < on + dontCare ? RowValue::DontCare : RowValue::Off);
        }
    }
    return function;
}

// Bit k of each row's value is output k; the value of row a is of(a).
template <class Value>
Function ArithmeticFunction(std::size_t inputs, std::size_t outputs, Value of) {
    Function function = BlankFunction(inputs, outputs);
    for (std::uint32_t a = 0; a < (1u << inputs); ++a) {
        const std::uint32_t value = of(a);
        for (std::size_t o = 0; o < outputs; ++o) {
            function.rows[o].Set(a, (value >> o) & 1 ? RowValue::On : RowValue::Off);
        }
    }
    return function;
}

// The sum of two numbers of bits bits, the inputs the first's bits then the second's.
inline Function AdderFunction(std::size_t bits) {
    const std::uint32_t low = (std::uint32_t{1} << bits) - 1;
    return ArithmeticFunction(2 * bits, bits + 1, [&](std::uint32_t a) { return (a & low) + (a >> bits); });
}

// The product of two numbers of bits bits.
inline Function MultiplierFunction(std::size_t bits) {
    const std::uint32_t low = (std::uint32_t{1} << bits) - 1;
    return ArithmeticFunction(2 * bits, 2 * bits, [&](std::uint32_t a) { return (a & low) * (a >> bits); });
}

// A decimal digit's seven segments, rows 10-15 don't-care.
inline Function SevenSegmentFunction() {
    // Segments a to g of the digits 0 to 9, bit 0 segment a.
    constexpr std::uint32_t Digits[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    Function function = ArithmeticFunction(4, 7, [&](std::uint32_t a) { return a < 10 ? Digits[a] : 0; });
    for (OutputRows& rows : function.rows) {
        for (std::uint32_t a = 10; a < 16; ++a) rows.Set(a, RowValue::DontCare);
    }
    return function;
}
