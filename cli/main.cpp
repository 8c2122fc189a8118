// quorvane-cli: the truth table of an expression, in a terminal or a script.

#include <csignal>

#include "cli/front_end.h"
#include "cli/usable_processors.h"
#include "table/threads.h"

int main(int argc, char** argv) {
    // Past a file-size limit a write fails with "File too large" and is
    // reported, where the default would kill the process mid-file.
    std::signal(SIGXFSZ, SIG_IGN);
    SetUsableProcessors(UsableProcessors());
    return RunFrontEnd(argc, argv);
}
