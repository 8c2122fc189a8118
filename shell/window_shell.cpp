#include "shell/window_shell.h"

#include <windows.h>

#include "engine/messages.h"
#include "shell/main_window.h"
#include "shell/output_pane.h"

void ShowWarning(WarningOwner owner, const char* text) {
    // The box waits for the user: whatever was busy before it, the pointer is not.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    HWND window = owner == WarningOwner::MainWindow ? Windows().window : nullptr;
    MessageBoxA(window, text, AppTitle, MB_ICONWARNING | MB_OK);
}

void WindowShell::ShowWarning(WarningOwner owner, const char* text) { ::ShowWarning(owner, text); }

void WindowShell::ReplaceOutput(std::string_view text) { ReplaceOutputText(text); }
