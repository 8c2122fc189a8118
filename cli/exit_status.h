#pragma once
// quorvane-cli's exit statuses, and printing a whole text to standard output.

#include <string_view>

enum class ExitStatus {
    Success = 0,
    Rejected = 1,       // the expression was rejected: its message is on stderr
    UsageError = 2,     // usage, input or output error
    OutOfMemory = 3,    // "There is not enough memory available."
    NotEquivalent = 4,  // --equivalent: the expressions differ
};

// text on standard output: Success, or UsageError after the failure's message.
ExitStatus Print(std::string_view text);
