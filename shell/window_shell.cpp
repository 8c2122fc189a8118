#include "shell/window_shell.h"

#include <windows.h>
#include <richedit.h>

#include "engine/messages.h"
#include "shell/main_window.h"

namespace {
// What a rich-text pane holds when nobody sets a limit.
constexpr std::size_t DefaultPaneLimit = 32767;
}  // namespace

void ShowWarning(WarningOwner owner, const char* text) {
    HWND window = owner == WarningOwner::MainWindow ? Windows().window : nullptr;
    MessageBoxA(window, text, AppTitle, MB_ICONWARNING | MB_OK);
}

void WindowShell::ShowWarning(WarningOwner owner, const char* text) { ::ShowWarning(owner, text); }

void WindowShell::ReplaceOutput(std::string_view text) {
    HWND pane = Windows().outputPane;
    const std::size_t limit = text.size() > DefaultPaneLimit ? text.size() : DefaultPaneLimit;
    SendMessageA(pane, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(limit));
    SendMessageA(pane, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
}
