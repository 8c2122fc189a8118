#pragma once
// The file system calls that replacing a file makes, as one table: the GUI
// tests' build of the program wraps them in failing ones
// (tests/gui/faulty_file_calls.cpp). Here each does what its Win32 call does.

#include <windows.h>

struct FileCalls {
    // CreateFileA for writing, sharing reads, CREATE_NEW.
    HANDLE (*createNew)(const char* name);
    // WriteFile.
    BOOL (*write)(HANDLE file, const void* bytes, DWORD count, DWORD* written);
    // FlushFileBuffers.
    BOOL (*flush)(HANDLE file);
    // MoveFileExA, replacing any file at to, returning once the move is on disk.
    BOOL (*move)(const char* from, const char* to);
};

extern FileCalls fileCalls;
