#include "cli/terminal_output.h"

#include <cerrno>
#include <cstring>

void TerminalWarnings::ShowWarning(WarningOwner, const char* text) {
    std::fprintf(stderr, "quorvane-cli: %s\n", text);
}

TableOutput::TableOutput(std::optional<std::string> path) : path_(std::move(path)) {}

TableOutput::~TableOutput() {
    if (file_ && file_ != stdout) std::fclose(file_);
}

bool TableOutput::Write(std::string_view chunk) {
    if (failed_) return false;
    if (!file_) {
        file_ = path_ ? std::fopen(path_->c_str(), "wb") : stdout;
        if (!file_) return Fail();
    }
    if (std::fwrite(chunk.data(), 1, chunk.size(), file_) != chunk.size()) return Fail();
    return true;
}

bool TableOutput::Finish() {
    if (failed_) return false;
    if (!file_) return true;
    const bool flushed = std::fflush(file_) == 0;
    if (file_ != stdout) {
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!closed) return Fail();
    }
    return flushed || Fail();
}

bool TableOutput::Fail() {
    const int error = errno;
    std::fprintf(stderr, "quorvane-cli: cannot write %s: %s\n",
                 path_ ? path_->c_str() : "to standard output", std::strerror(error));
    if (path_ && file_) {
        std::fclose(file_);
        std::remove(path_->c_str());  // no short table left behind
    }
    file_ = nullptr;
    failed_ = true;
    return false;
}
