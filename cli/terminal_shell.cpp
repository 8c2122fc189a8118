#include "cli/terminal_shell.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

TerminalShell::TerminalShell(std::optional<std::string> outputFile)
    : outputFile_(std::move(outputFile)) {}

void TerminalShell::ShowWarning(WarningOwner, const char* text) {
    std::fprintf(stderr, "quorvane-cli: %s\n", text);
    warned_ = true;
}

void TerminalShell::ReplaceOutput(std::string_view text) {
    // After a warning the window would only empty its pane: nothing to write.
    if (warned_) return;
    if (outputFile_) {
        WriteToFile(text);
    } else {
        WriteToStdout(text);
    }
}

void TerminalShell::WriteToStdout(std::string_view text) {
    bool ok = true;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::size_t length = end - start;
        ok = ok && std::fwrite(text.data() + start, 1, length, stdout) == length;
        ok = ok && std::fputc('\n', stdout) != EOF;
        start = end + 2;
    }
    ok = std::fflush(stdout) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "quorvane-cli: cannot write to standard output: %s\n",
                     std::strerror(errno));
        writeFailed_ = true;
    }
}

void TerminalShell::WriteToFile(std::string_view text) {
    const char* path = outputFile_->c_str();
    std::FILE* file = std::fopen(path, "wb");
    bool ok = file != nullptr;
    ok = ok && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = (file == nullptr || std::fclose(file) == 0) && ok;
    if (!ok) {
        std::fprintf(stderr, "quorvane-cli: cannot write %s: %s\n", path, std::strerror(errno));
        if (file) std::remove(path);  // no short table left behind
        writeFailed_ = true;
    }
}
