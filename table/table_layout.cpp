#include "table/table_layout.h"

#include <bit>
#include <cstring>

std::size_t CollectVariables(const char* text, char (&variables)[MaxVariables + 1]) {
    std::size_t count = 0;
    variables[0] = '\0';
    for (const char* c = text; *c; ++c) {
        if (OperandChar::IsVariable(*c) && !std::strchr(variables, *c)) {
            variables[count++] = *c;
            variables[count] = '\0';
        }
    }
    return count;
}

Block<VariableBinding> AllocateBindings(const char* variables, std::size_t count) {
    Block<VariableBinding> table = AllocateArray<VariableBinding>(count);
    for (std::size_t k = 0; table && k < count; ++k) table[k] = {variables[k], 0};
    return table;
}

char* WriteHeader(char* out, const VariableBinding* table, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        *out++ = table[k].letter;
        *out++ = ' ';
    }
    std::memcpy(out, "Result", 6);
    return out + 6;
}

std::uint64_t BlockCount(std::size_t variables) {
    return variables > 6 ? std::uint64_t{1} << (variables - 6) : 1;
}

RowImages::RowImages(std::size_t count, std::string_view lineBreak)
    : rows_(count < 6 ? std::size_t{1} << count : 64),
      rowBytes_(lineBreak.size() + 2 * count + 1),
      firstValue_(lineBreak.size()) {
    for (std::size_t row = 0; row < rows_; ++row) {
        char* out = image_ + row * rowBytes_;
        std::memcpy(out, lineBreak.data(), lineBreak.size());
        out += lineBreak.size();
        for (std::size_t k = 0; k < count; ++k) {
            *out++ = OperandChar::Of(k < 6 && ((row >> k) & 1));
            *out++ = ' ';
        }
        *out = OperandChar::False;
    }
}

std::size_t RowImages::Write(std::uint64_t block, std::uint64_t results, char* out) {
    for (std::uint64_t changed = block ^ shown_; changed; changed &= changed - 1) {
        const int bit = std::countr_zero(changed);
        const char value = OperandChar::Of((block >> bit) & 1);
        char* cell = image_ + firstValue_ + 2 * (6 + bit);
        for (std::size_t row = 0; row < rows_; ++row, cell += rowBytes_) *cell = value;
    }
    shown_ = block;
    char* result = image_ + rowBytes_ - 1;
    for (std::size_t row = 0; row < rows_; ++row, result += rowBytes_) {
        *result = OperandChar::Of((results >> row) & 1);
    }
    std::memcpy(out, image_, BlockBytes());
    return BlockBytes();
}
