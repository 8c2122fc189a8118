#pragma once
// The warning of a page's request, written where the page reads it.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/warning.h"

// The page's buffer for a warning, NUL-terminated.
inline constexpr std::size_t MessageBytes = 128;

// Keeps the request's warning for the page's dialog. The field's text comes as
// UTF-8 and the normaliser rejects every byte from 0x80 up, so an offending
// byte of that range is the lead byte of the first non-ASCII character of the
// texts being normalised (a question about two normalises them in turn, and
// the first has none once it has passed): the message names that whole
// character.
class PageWarning final : public WarningSink {
public:
    PageWarning(char* message, const char* text, const char* other = "")
        : message_(message), text_(text), other_(other) {
        place = {};
    }

    // Where the last request's message is in the text it was given (bytes),
    // when the core says.
    static inline std::optional<TypedSpan> place;

    bool ShowsPlaces() const override { return true; }
    void ShowWarningAt(WarningOwner owner, const char* warning, std::string_view, TypedSpan at) override {
        ShowWarning(owner, warning);
        place = at;
    }

    void ShowWarning(WarningOwner, const char* warning) override {
        std::size_t length = std::min(std::strlen(warning), MessageBytes - 5);
        std::memcpy(message_, warning, length);
        if (length > 0 && static_cast<unsigned char>(warning[length - 1]) >= 0x80) {
            const char* lead = FirstNonAscii(text_);
            if (!*lead) lead = FirstNonAscii(other_);
            if (*lead) {
                message_[length - 1] = *lead;
                while ((static_cast<unsigned char>(*++lead) & 0xC0) == 0x80) message_[length++] = *lead;
            }
        }
        message_[length] = '\0';
    }

private:
    static const char* FirstNonAscii(const char* text) {
        while (*text && static_cast<unsigned char>(*text) < 0x80) ++text;
        return text;
    }

    char* message_;
    const char* text_;  // the texts being normalised
    const char* other_;
};
