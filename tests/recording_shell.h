#pragma once
// A shell for tests: remembers every warning and every text handed to the pane.

#include <string>
#include <vector>

#include "table/table_shell.h"

struct Warning {
    WarningOwner owner;
    std::string text;
    bool operator==(const Warning&) const = default;
};

class RecordingShell final : public TableShell {
public:
    void ShowWarning(WarningOwner owner, const char* text) override {
        warnings.push_back({owner, text});
    }
    void ReplaceOutput(std::string_view text) override { outputs.emplace_back(text); }

    std::vector<Warning> warnings;
    std::vector<std::string> outputs;
};
