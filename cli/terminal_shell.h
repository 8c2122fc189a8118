#pragma once
// The table builder's shell in a terminal: warnings go to standard error, the
// table to standard output with LF line ends, or byte for byte to a file.

#include <optional>
#include <string>
#include <string_view>

#include "table/table_shell.h"

class TerminalShell final : public TableShell {
public:
    explicit TerminalShell(std::optional<std::string> outputFile);

    void ShowWarning(WarningOwner owner, const char* text) override;
    void ReplaceOutput(std::string_view text) override;

    bool Warned() const { return warned_; }
    bool WriteFailed() const { return writeFailed_; }

private:
    void WriteToStdout(std::string_view text);
    void WriteToFile(std::string_view text);

    std::optional<std::string> outputFile_;
    bool warned_ = false;
    bool writeFailed_ = false;
};
