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
// Where the invalid character was typed: a UTF-8 character's every byte,
// though the message shows its first.
TypedSpan InvalidCharacterAt(const char* text, const char* invalid, const TypedSpan* origins) {
    auto byte = [](const char* c) { return static_cast<unsigned char>(*c); };
    const char* last = invalid;
    if (byte(invalid) >= 0xC0) {
        while ((byte(last + 1) & 0xC0) == 0x80) ++last;
    }
    return Joined(origins[invalid - text], origins[last - text]);
}
}  // namespace

void ReplaceAll(char* text, std::string_view pattern, std::string_view replacement, TypedSpan* origins) {
    const bool spaces = pattern.find_first_not_of(' ') == std::string_view::npos;
    std::size_t read = 0;
    std::size_t write = 0;
    TypedSpan carried{};  // removed text waiting for the character after it
    bool carrying = false;
    auto land = [&](std::size_t at) {
        if (carrying) origins[at] = Joined(carried, origins[at]);
        carrying = false;
    };
    for (;;) {
        const std::string_view rest(text + read);
        const std::size_t at = rest.find(pattern);
        const std::size_t kept = at == std::string_view::npos ? rest.size() + 1 : at;  // the NUL too
        std::memmove(text + write, text + read, kept);
        if (origins) {
            std::memmove(origins + write, origins + read, kept * sizeof *origins);
            if (kept) land(write);
        }
        write += kept;
        read += kept;
        if (at == std::string_view::npos) return;
        if (origins) {
            const TypedSpan matched = Joined(origins[read], origins[read + pattern.size() - 1]);
            for (std::size_t k = 0; k < replacement.size(); ++k) {
                origins[write + k] = matched;
                land(write + k);
            }
            const bool plainSpaces = spaces && matched.end - matched.start == pattern.size();
            if (replacement.empty() && !plainSpaces) {
                carried = carrying ? Joined(carried, matched) : matched;
                carrying = true;
            }
        }
        std::memcpy(text + write, replacement.data(), replacement.size());
        write += replacement.size();
        read += pattern.size();
    }
}

bool PrepareExpression(char* text, WarningSink& warnings, TypedPlaces* places) {
    TypedSpan* origins = places ? places->origins : nullptr;
    if (origins) {
        const auto length = static_cast<std::uint32_t>(std::strlen(text));
        for (std::uint32_t i = 0; i <= length; ++i) origins[i] = {i, i < length ? i + 1 : i};
    }
    UpperCase(text);
    for (const Rewrite& row : RewriteTable) ReplaceAll(text, row.pattern, row.replacement, origins);

    const char* invalid = FindInvalidChar(text);
    if (!invalid) return true;
    if (places) places->rejected = InvalidCharacterAt(text, invalid, origins);
    constexpr std::size_t prefix = sizeof Message::InvalidCharacter - 1;
    char message[prefix + 2] = {};
    std::memcpy(message, Message::InvalidCharacter, prefix);
    message[prefix] = *invalid;
    warnings.ShowWarning(WarningOwner::None, message);
    return false;
}
