#pragma once
// Where quorvane-cli's output goes: standard output, or the file of -o.
//
// A regular file, a name not yet taken, or a symlink to either is replaced
// atomically. The bytes go to a new file beside the target, named
// TARGET.quorvane-tmp-XXXXXX (TARGET cut short where the whole would be too
// long a name); when every byte is written and flushed to disk it is renamed
// over the target in one step. Until then the target keeps its old content.
// After a failure, or a signal from outside that would end the process
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM and the like), the new
// file is removed and the target stays as it was (after SIGKILL the new file
// may be left, under that name). Any number of runs may replace one file at
// once: it ends holding one of their outputs, whole. A file the user may not
// write is refused, as the shell refuses it. The replaced file keeps its
// permission bits, and its owner where the system allows; a symlink keeps
// pointing at it.
//
// Anything else (a device, a FIFO, a socket, /dev/stdout) is written directly
// and is never removed, renamed or truncated; a failure is only reported.
//
// Nothing is opened before the first chunk, so a rejected expression touches no
// file. Nothing here allocates.

#include <climits>
#include <string_view>

#include "cli/exit_status.h"
#include "table/table_stream.h"

class TableOutput final : public ChunkSink {
public:
    explicit TableOutput(const char* path);  // null: standard output
    ~TableOutput();                          // an unfinished replacement is removed
    TableOutput(const TableOutput&) = delete;
    TableOutput& operator=(const TableOutput&) = delete;

    bool Write(std::string_view chunk) override;

    // Flushes, and replaces the target; false, with a message on standard
    // error, when this or any earlier step failed.
    bool Finish();

private:
    bool Open();
    bool OpenReplacement();
    bool Fail(const char* what);
    void Abandon();

    const char* path_;
    int fd_ = -1;
    bool opened_ = false;
    bool failed_ = false;
    bool replacing_ = false;
    char target_[PATH_MAX] = {};  // the regular file the links lead to
};
