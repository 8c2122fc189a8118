#pragma once
// The hourglass while a command works without reading messages: shown for the
// guard's life, and the cursor from before it back when it ends, however the
// command ends. A message box that ends the work shows the arrow over itself
// (see ShowWarning).

#include <windows.h>

class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};
