#pragma once
// Codes met before, each with what was found for it: a code and its negation
// share one entry. The codes are kept in one pool of instructions, so that
// remembering costs no allocation of its own; once the pool is full nothing
// more is remembered (the memo only saves work).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "analysis/code.h"

template <class Value>
class CodeMemo {
public:
    explicit CodeMemo(std::size_t maxInstructions) : max_(maxInstructions) {}

    struct Found {
        Value value;
        bool negated;  // the code is the negation of the one remembered
    };

    // tag tells apart codes remembered for different uses.
    std::optional<Found> Find(const CodeKey& key, std::uint32_t tag = 0) const {
        const auto [from, to] = entries_.equal_range(key.hash ^ tag);
        for (auto it = from; it != to; ++it) {
            const Entry& entry = it->second;
            const CodeKey known{{pool_.data() + entry.start, entry.size}, entry.result, entry.negated};
            if (entry.tag == tag && key.SameCode(known)) return Found{entry.value, entry.negated != key.negated};
        }
        return std::nullopt;
    }

    void Add(const CodeKey& key, Value value, std::uint32_t tag = 0) {
        if (pool_.size() + key.instructions.size() > max_) return;
        const std::uint32_t start = static_cast<std::uint32_t>(pool_.size());
        pool_.insert(pool_.end(), key.instructions.begin(), key.instructions.end());
        entries_.emplace(key.hash ^ tag, Entry{start, static_cast<std::uint32_t>(key.instructions.size()), key.result,
                                                 tag, key.negated, value});
    }

    void Clear() {
        pool_.clear();
        entries_.clear();
    }

private:
    struct Entry {
        std::uint32_t start;  // in pool_
        std::uint32_t size;
        std::uint32_t result;
        std::uint32_t tag;
        bool negated;
        Value value;
    };

    std::size_t max_;
    std::vector<Instruction> pool_;
    std::unordered_multimap<std::uint64_t, Entry> entries_;  // by hash
};
