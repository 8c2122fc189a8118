#include "engine/normaliser.h"

#include <cstring>

#include "engine/messages.h"
#include "engine/operand.h"

namespace {
// ASCII only: no locale, and bytes from 0x80 up stay as they are.
void UpperCase(char* text) {
    for (char* c = text; *c; ++c) {
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }
}

// The normalised alphabet: operators, brackets and operand characters.
bool IsExpressionChar(char c) {
    // Compared as signed bytes, so every byte from 0x80 up is rejected.
    return OperandChar::Contains(c) || (c != '\0' && std::strchr("=>!&()|^", c) != nullptr);
}

// The first character outside the alphabet, or null when there is none.
const char* FindInvalidChar(const char* text) {
    for (const char* c = text; *c; ++c) {
        if (!IsExpressionChar(*c)) return c;
    }
    return nullptr;
}
}  // namespace

void ReplaceAll(char* text, std::string_view pattern, std::string_view replacement) {
    char* read = text;
    char* write = text;
    for (;;) {
        const std::string_view rest(read);
        const std::size_t at = rest.find(pattern);
        if (at == std::string_view::npos) {
            if (write != read) std::memmove(write, read, rest.size() + 1);
            return;
        }
        std::memmove(write, read, at);
        write += at;
        std::memcpy(write, replacement.data(), replacement.size());
        write += replacement.size();
        read += at + pattern.size();
    }
}

bool PrepareExpression(char* text, WarningSink& warnings) {
    UpperCase(text);
    for (const Rewrite& row : RewriteTable) ReplaceAll(text, row.pattern, row.replacement);

    const char* invalid = FindInvalidChar(text);
    if (!invalid) return true;
    constexpr std::size_t prefix = sizeof Message::InvalidCharacter - 1;
    char message[prefix + 2] = {};
    std::memcpy(message, Message::InvalidCharacter, prefix);
    message[prefix] = *invalid;
    warnings.ShowWarning(WarningOwner::None, message);
    return false;
}
