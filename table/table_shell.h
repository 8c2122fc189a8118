#pragma once
// What the table builder needs from the shell that hosts it: a way to warn the
// user, and the output pane whose whole text it replaces.

#include <string_view>

#include "engine/warning.h"

class TableShell : public WarningSink {
public:
    // Replaces the output pane's whole text; text is followed by a NUL.
    virtual void ReplaceOutput(std::string_view text) = 0;

protected:
    ~TableShell() = default;
};
