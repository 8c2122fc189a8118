#pragma once
// What a table's rows hold, 64 rows at a time: for each output, the word of
// its ON rows and the word of its don't-care rows. A compiled expression is
// one source (one output, never a don't-care), a Function another; the one
// generation loop of table_rows.h writes either.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "table/row_layout.h"

class RowSource {
public:
    virtual ~RowSource() = default;

    // The columns' names: the inputs in the table's column order.
    virtual TableNames Names() const = 0;
    virtual bool HasDontCares() const = 0;
    // When the outputs are an expression's steps and then its result, the
    // steps' texts as typed: those outputs are shown, but select no row.
    virtual std::span<const std::string_view> StepTexts() const { return {}; }
    std::size_t Inputs() const { return Names().inputs.size(); }
    std::size_t Outputs() const { return Names().outputs.size(); }

    // The values of block `block` counted in the source's own order, which
    // is the table's counting up: for output j, bit i of on[j] (dontCare[j])
    // says that row 64 block + i is ON (don't-care). Bits past the last row
    // may be anything.
    virtual void Read(std::uint64_t block, std::span<std::uint64_t> on, std::span<std::uint64_t> dontCare) = 0;

    // A source of the same rows for another thread to read at the same
    // time. Throws std::bad_alloc.
    virtual std::unique_ptr<RowSource> ForAnotherThread() = 0;
};

// Reads through a source whose Read keeps no state, which threads share.
class SharedRows final : public RowSource {
public:
    explicit SharedRows(RowSource& source) : source_(source) {}
    TableNames Names() const override { return source_.Names(); }
    bool HasDontCares() const override { return source_.HasDontCares(); }
    std::span<const std::string_view> StepTexts() const override { return source_.StepTexts(); }
    void Read(std::uint64_t block, std::span<std::uint64_t> on, std::span<std::uint64_t> dontCare) override {
        source_.Read(block, on, dontCare);
    }
    std::unique_ptr<RowSource> ForAnotherThread() override { return std::make_unique<SharedRows>(source_); }

private:
    RowSource& source_;
};
