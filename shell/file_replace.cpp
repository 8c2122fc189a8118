#include "shell/file_replace.h"

#include <cstdio>
#include <cstring>

#include "shell/file_calls.h"

namespace {
constexpr char Marker[] = ".quorvane-tmp-";
constexpr int Attempts = 100;  // names already taken, by leftovers or another save

// target, cut short if need be, then the marker and number as four hex digits,
// within MAX_PATH; false when the target's folder leaves no room for it.
bool TemporaryName(const char* target, unsigned number, char (&name)[MAX_PATH]) {
    char suffix[sizeof Marker + 4];
    std::snprintf(suffix, sizeof suffix, "%s%04x", Marker, number & 0xFFFF);
    const std::size_t room = MAX_PATH - sizeof suffix;  // for the target's part
    const char* start = target;  // of its file name
    for (const char* c = target; *c; c = CharNextA(c)) {
        if (*c == '\\' || *c == '/' || *c == ':') start = c + 1;
    }
    const char* end = start;
    while (*end && std::size_t(CharNextA(end) - target) <= room) end = CharNextA(end);
    if (end == start) return false;
    const std::size_t kept = std::size_t(end - target);
    std::memcpy(name, target, kept);
    std::memcpy(name + kept, suffix, sizeof suffix);
    return true;
}
}  // namespace

FileReplacement::FileReplacement(const char* target) : target_(target) {
    // Windows refuses to move a file over a read-only one, but Wine would: refuse
    // it here, before anything is written.
    const DWORD attributes = GetFileAttributesA(target);
    if (attributes != INVALID_FILE_ATTRIBUTES && attributes & FILE_ATTRIBUTE_READONLY) {
        failed_ = true;
        return;
    }
    const unsigned seed = GetTickCount() ^ (GetCurrentProcessId() * 2654435761u);
    for (unsigned attempt = 0; attempt < Attempts; ++attempt) {
        // An odd step visits every four-digit number before any comes again.
        if (!TemporaryName(target, seed + attempt * 40503u, temporary_)) break;
        file_ = fileCalls.createNew(temporary_);
        if (file_ != INVALID_HANDLE_VALUE) return;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    temporary_[0] = '\0';
    failed_ = true;
}

FileReplacement::~FileReplacement() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    if (temporary_[0]) DeleteFileA(temporary_);
}

DWORD FileReplacement::Write(const void* bytes, DWORD count) {
    if (failed_) return 0;
    DWORD written = 0;
    if (!fileCalls.write(file_, bytes, count, &written) || written != count) failed_ = true;
    return written;
}

bool FileReplacement::Commit() {
    if (failed_) return false;
    const bool flushed = fileCalls.flush(file_) != FALSE;
    const bool closed = CloseHandle(file_) != FALSE;
    file_ = INVALID_HANDLE_VALUE;
    failed_ = !(flushed && closed && fileCalls.move(temporary_, target_));
    if (!failed_) temporary_[0] = '\0';  // it is the target now
    return !failed_;
}
