#pragma once
// Where quorvane-cli puts what the table builder makes: warnings on standard
// error, the table on standard output or in a file.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/warning.h"
#include "table/table_stream.h"

// Each warning on a line of its own, after the program's name.
class TerminalWarnings final : public WarningSink {
public:
    void ShowWarning(WarningOwner owner, const char* text) override;
};

// The table's chunks, to standard output, or to a file that is created only
// when the first chunk comes (a rejected expression touches no file).
class TableOutput final : public ChunkSink {
public:
    explicit TableOutput(std::optional<std::string> path);
    ~TableOutput();

    bool Write(std::string_view chunk) override;

    // Flushes and closes; false (and a message) when any write failed, in which
    // case no partial file is left behind.
    bool Finish();

private:
    bool Fail();

    std::optional<std::string> path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};
