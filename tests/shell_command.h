#pragma once
// A shell command run by a test: what it writes to standard output, and how it
// ends. Words put into the command go through Quote.

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandResult {
    int status;  // the exit status; -1 when the command did not exit
    std::string out;
};

inline std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline CommandResult RunCommand(const std::string& command) {
    CommandResult result{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) result.out.append(chunk, got);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}
