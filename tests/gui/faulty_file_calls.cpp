// The GUI tests' build of the program (quorvane_file_faults.exe) wraps the file
// system calls of saving in ones that fail as the environment variable
// QUORVANE_FILE_FAULT says:
//   create   creating the temporary file fails
//   write:N  the N-th write, counting from 1, writes half its bytes and fails
//   flush    flushing the file to disk fails
//   move     moving it over the target fails
//   pause    before the move, waits until the event QuorvaneFileFaultGo is set
// Unset or anything else: the system's calls, untouched.

#include <cstdlib>
#include <cstring>

#include "shell/file_calls.h"

namespace {
const FileCalls system = fileCalls;  // constinit: set before this copy is made

const char* Fault() {
    static const char* fault = std::getenv("QUORVANE_FILE_FAULT");
    return fault ? fault : "";
}

bool Is(const char* fault) { return std::strcmp(Fault(), fault) == 0; }

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

HANDLE CreateNew(const char* name) {
    if (!Is("create")) return system.createNew(name);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
}

BOOL Write(HANDLE file, const void* bytes, DWORD count, DWORD* written) {
    static long writes = 0;
    const long failing = std::strncmp(Fault(), "write:", 6) == 0 ? std::atol(Fault() + 6) : 0;
    if (++writes != failing) return system.write(file, bytes, count, written);
    system.write(file, bytes, count / 2, written);
    return Fail(ERROR_DISK_FULL);
}

BOOL Flush(HANDLE file) { return Is("flush") ? Fail(ERROR_IO_DEVICE) : system.flush(file); }

BOOL Move(const char* from, const char* to) {
    if (Is("move")) return Fail(ERROR_ACCESS_DENIED);
    if (Is("pause")) {
        HANDLE go = CreateEventA(nullptr, TRUE, FALSE, "QuorvaneFileFaultGo");
        WaitForSingleObject(go, INFINITE);
        CloseHandle(go);
    }
    return system.move(from, to);
}

// Installed as the program starts, before any window exists.
const bool installed = (fileCalls = {CreateNew, Write, Flush, Move}, true);
}  // namespace
