#pragma once
// quorvane-cli from its arguments to its exit status; main() adds only the
// process-wide signal settings. Nothing here throws, and every heap block comes
// through the core's allocation seam, so a refused request is reported, never
// an abort (the answers' texts, which are strings, catch a refusal and say so).

enum ExitStatus {
    Success = 0,
    Rejected = 1,       // the expression was rejected: its message is on stderr
    UsageError = 2,     // usage, input or output error
    OutOfMemory = 3,    // "There is not enough memory available."
    NotEquivalent = 4,  // --equivalent: the expressions differ
};

int RunFrontEnd(int argc, const char* const* argv);
