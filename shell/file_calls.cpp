#include "shell/file_calls.h"

namespace {
HANDLE CreateNew(const char* name) {
    return CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL Write(HANDLE file, const void* bytes, DWORD count, DWORD* written) {
    return WriteFile(file, bytes, count, written, nullptr);
}

BOOL Flush(HANDLE file) { return FlushFileBuffers(file); }

BOOL Move(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}
}  // namespace

// Set before any code runs, so that the test build can copy it as it starts. (To
// some compilers an imported function's address is no constant: hence Flush.)
constinit FileCalls fileCalls = {CreateNew, Write, Flush, Move};
