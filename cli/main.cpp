// quorvane-cli: the truth table of an expression, in a terminal or a script.

#include <csignal>
#include <cstdio>

#include "cli/front_end.h"
#include "cli/usable_processors.h"
#include "table/threads.h"

int main(int argc, char** argv) {
#ifdef __POPCNT__
    // Built to count bits with the processor's instruction: a processor
    // without it hears why, where it would die of an illegal instruction.
    if (!__builtin_cpu_supports("popcnt")) {
        std::fputs("quorvane-cli: this build needs a processor with the POPCNT instruction; "
                   "build it with cmake -DQUORVANE_POPCNT=OFF\n",
                   stderr);
        return 2;
    }
#endif
    // Past a file-size limit a write fails with "File too large" and is
    // reported, where the default would kill the process mid-file.
    std::signal(SIGXFSZ, SIG_IGN);
    SetUsableProcessors(UsableProcessors());
    return RunFrontEnd(argc, argv);
}
