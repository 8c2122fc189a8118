#include "cli/notation_reading.h"

#include <string>
#include <vector>

namespace {
// A text read in the common notations: what was typed, and what it was read as.
struct TypedRead {
    std::string typed;
    Translation translation;
};

// The texts of this run read in another notation (at most the expression,
// OTHER and those of -e).
std::vector<TypedRead>& TypedReads() {
    static std::vector<TypedRead> reads;
    return reads;
}
}  // namespace

void ReadInNotation(char* text, Notation notation) {
    if (notation != Notation::Common) return;
    TypedRead read{text, TranslateCommonNotation(text)};
    read.translation.text.copy(text, read.translation.text.size());
    text[read.translation.text.size()] = '\0';
    TypedReads().push_back(std::move(read));
}

void AsTyped(std::string_view& text, TypedSpan& at) {
    for (const TypedRead& read : TypedReads()) {
        if (read.translation.text != text) continue;
        at = TypedSpanOf(read.translation, at, read.typed.size());
        text = read.typed;
        return;
    }
}
