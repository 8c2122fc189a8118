#pragma once
// Replacing a file in one step, so that a save that fails never costs the user
// the file they chose to replace.
//
// The bytes go to a new file beside the target, named after it with a marker
// and four hex digits: "Output1.txt.quorvane-tmp-3f0a" (the target's name cut
// short should the whole pass MAX_PATH). Only when every byte is written and
// flushed to disk does that file take the target's name, in one move that
// replaces the file there. Until then the target is untouched; on any failure
// the temporary file is removed and the target keeps its old content, or stays
// absent. A target marked read-only is refused before anything is written. A
// process killed midway can leave the temporary file behind, its name saying
// whose it is.

#include <windows.h>

class FileReplacement {
public:
    // Creates the temporary file beside target, a full path that must outlive
    // this object.
    explicit FileReplacement(const char* target);
    // Removes the temporary file unless Commit has moved it over the target.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Appends count bytes; returns how many were written: count, unless this
    // write or an earlier step failed.
    DWORD Write(const void* bytes, DWORD count);

    // Flushes and closes the temporary file and moves it over the target. True
    // when the target now holds exactly the bytes written; false, the temporary
    // file removed and the target as it was, when any step failed.
    bool Commit();

private:
    const char* target_;
    char temporary_[MAX_PATH] = {};
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool failed_ = false;
};
