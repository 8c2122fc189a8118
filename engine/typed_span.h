#pragma once
// A place in the text as the user typed it, before the normaliser rewrote it:
// byte offsets, end exclusive. Steps and messages are shown at such places.

#include <algorithm>
#include <cstdint>

struct TypedSpan {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    bool operator==(const TypedSpan&) const = default;
};

// The smallest span that holds both.
inline TypedSpan Joined(TypedSpan a, TypedSpan b) {
    return {std::min(a.start, b.start), std::max(a.end, b.end)};
}
