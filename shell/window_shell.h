#pragma once
// The table builder's shell in the window: message boxes and the output pane.

#include <string_view>

#include "table/table_shell.h"

// A modal warning box with caption AppTitle, owned by the main window or by no
// window at all; the pointer is the arrow while it waits.
void ShowWarning(WarningOwner owner, const char* text);

class WindowShell final : public TableShell {
public:
    void ShowWarning(WarningOwner owner, const char* text) override;
    // Replaces the output pane's whole text, however long.
    void ReplaceOutput(std::string_view text) override;
};
