#pragma once
// quorvane-cli from its arguments to its exit status; main() adds only the
// process-wide signal settings. Nothing here throws, and every heap block comes
// through the core's allocation seam, so a refused request is reported, never
// an abort (the answers' texts, which are strings, catch a refusal and say so).

// One of the statuses of exit_status.h.
int RunFrontEnd(int argc, const char* const* argv);
