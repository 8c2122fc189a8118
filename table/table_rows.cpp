#include "table/table_rows.h"

#include <bit>
#include <cstring>
#include <vector>

#include "table/expression_rows.h"

namespace {
std::uint64_t RowsMask(std::size_t rows) {
    return rows == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << rows) - 1;
}

// steps: how many of the first outputs are steps, which select no row.
std::uint64_t Chosen(std::span<const std::uint64_t> on, std::span<const std::uint64_t> dontCare, std::size_t steps,
                     std::uint64_t all, Selection only) {
    on = on.subspan(steps);
    dontCare = dontCare.subspan(steps);
    std::uint64_t chosen = 0;
    switch (only) {
        case Selection::True:
            for (const std::uint64_t word : on) chosen |= word;
            return chosen & all;
        case Selection::False:
            for (std::size_t j = 0; j < on.size(); ++j) chosen |= ~(on[j] | dontCare[j]);
            return chosen & all;
        case Selection::All: break;
    }
    return all;
}

// The source's block `compiled` into images' words, as the table's rows of it.
void ReadInOrder(RowSource& source, std::uint64_t compiled, RowImages& images, bool trueFirst) {
    const std::span<std::uint64_t> on = images.On();
    const std::span<std::uint64_t> dontCare = images.DontCare();
    source.Read(compiled, on, dontCare);
    for (std::size_t j = 0; j < on.size(); ++j) {
        on[j] = ResultsInOrder(on[j], images.Rows(), trueFirst);
        dontCare[j] = ResultsInOrder(dontCare[j], images.Rows(), trueFirst);
    }
}
}  // namespace

std::uint64_t CountRows(RowSource& source, Selection only) {
    const std::size_t inputs = source.Inputs();
    const std::uint64_t all = RowsMask(RowImages::RowsOf(inputs));
    std::vector<std::uint64_t> on(source.Outputs()), dontCare(source.Outputs());
    std::uint64_t rows = 0;
    for (std::uint64_t block = 0; block < BlockCount(inputs); ++block) {
        source.Read(block, on, dontCare);
        rows += std::popcount(Chosen(on, dontCare, source.StepTexts().size(), all, only));
    }
    return rows;
}

char* WriteBlock(RowSource& source, RowOrder order, Selection only, std::uint64_t block, RowImages& images,
                 char* at, std::size_t& skip) {
    const std::size_t rows = images.Rows();
    const std::size_t rowBytes = images.RowBytes();
    const std::uint64_t all = RowsMask(rows);
    const std::uint64_t compiled = order.trueFirst ? BlockCount(source.Inputs()) - 1 - block : block;
    ReadInOrder(source, compiled, images, order.trueFirst);
    std::uint64_t chosen = Chosen(images.On(), images.DontCare(), source.StepTexts().size(), all, only);
    if (!chosen) return at;
    images.Show(compiled);
    if (chosen == all && skip == 0) {
        std::memcpy(at, images.Row(0), rows * rowBytes);
        return at + rows * rowBytes;
    }
    for (; chosen; chosen &= chosen - 1, skip = 0) {
        std::memcpy(at, images.Row(std::countr_zero(chosen)) + skip, rowBytes - skip);
        at += rowBytes - skip;
    }
    return at;
}

bool WriteRows(PreparedExpression& expression, Selection only, const RowLayout& layout, TextOut& out) {
    const std::size_t variables = expression.Variables();
    ExpressionRows source(expression.Program(), expression.RowColumns().Letters());
    RowImages images(layout, variables, expression.Order());
    std::size_t skip = images.SeparatorBytes();  // none before the first row
    for (std::uint64_t block = 0; block < BlockCount(variables); ++block) {
        char* at = out.Room(images.Rows() * images.RowBytes());
        if (!at) return false;
        out.Used(WriteBlock(source, expression.Order(), only, block, images, at, skip));
    }
    return true;
}
