#pragma once
// Runs a program as the benchmarks time it: its standard output to /dev/null,
// its wall time and peak memory measured from outside.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

struct ProgramRun {
    double seconds;
    double peakMiB;
};

// args[0] is the program's path; a failed run is said on standard error.
inline ProgramRun RunToNull(const std::vector<std::string>& args) {
    std::fflush(stdout);  // or the child writes the buffer again
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "%s failed\n", args[0].c_str());
    return {seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}
