/*
 * Turns the main window's messages into actions. OnCommand picks the action by id; for Generate it
 * copies the input field's text into a buffer and passes it to BuildTable together with a
 * WindowShell. UpdateMenu and OnNotify both work on the output pane: one asks for its text length
 * before a menu opens, the other sees its keys before the pane does.
 */
#include "shell/commands.h"

#include <richedit.h>

#include <memory>
#include <new>

#include "engine/messages.h"
#include "resources/resource_ids.h"
#include "shell/help.h"
#include "shell/main_window.h"
#include "shell/output_pane.h"
#include "shell/save_output.h"
#include "shell/wait_cursor.h"
#include "shell/window_shell.h"
#include "table/table_builder.h"
#include "version.h"

namespace {
constexpr char AboutText[] =
    "Quorvane " QUORVANE_VERSION " is freeware: use it, copy it and give it away as "
    "you like, at no cost. It comes with no warranty of any kind.\n\n"
    "Written by the Quorvane team. With thanks to the logic teachers whose truth "
    "tables on the blackboard gave us the idea.";

// Returns 0 once BuildTable has run, or 1 after a warning when the text buffer cannot be
// allocated.
LRESULT Generate() {
    const WaitCursor busy;  // the program reads no message until the table is shown
    const MainWindow& w = Windows();
    const LRESULT length = SendMessageA(w.inputField, WM_GETTEXTLENGTH, 0, 0);
    // One more than the length, for the terminating null that WM_GETTEXT writes and counts in its
    // limit.
    std::unique_ptr<char[]> text(new (std::nothrow) char[length + 1]);
    if (!text) {
        ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return 1;
    }
    SendMessageA(w.inputField, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.get()));
    WindowShell shell;
    BuildTable(text.get(), shell);
    return 0;
}

void ShowAbout(HWND window) {
    MessageBoxA(window, AboutText, AppTitle, MB_ICONINFORMATION | MB_OK);
}
}  // namespace

LRESULT OnCommand(HWND window, WORD id) {
    switch (id) {
        case CMD_GENERATE: return Generate();
        case CMD_SAVE_OUTPUT: SaveOutput(); break;
        case CMD_EXIT: DestroyWindow(window); break;
        case CMD_ABOUT: ShowAbout(window); break;
        case CMD_LOGIC_OPERATORS: OpenHelp(window); break;
        default: break;
    }
    return 0;
}

void UpdateMenu(HMENU menu) {
    // Without a pane the message goes nowhere and yields 0, so the command is greyed.
    const bool hasText = SendMessageA(OutputPane(), WM_GETTEXTLENGTH, 0, 0) > 0;
    EnableMenuItem(menu, CMD_SAVE_OUTPUT, MF_BYCOMMAND | (hasText ? MF_ENABLED : MF_GRAYED));
}

LRESULT OnNotify(HWND window, WPARAM id, LPARAM notification) {
    // Must come before the cast: another control's notification need not be a MSGFILTER.
    if (id != ID_OUTPUT_PANE) return 1;
    // With only key events asked for, every notification of the pane is a filter.
    const MSGFILTER& filter = *reinterpret_cast<const MSGFILTER*>(notification);
    // Returning 0 lets the pane handle the key itself, so scrolling and copying by keyboard keep
    // working.
    if (filter.msg != WM_KEYDOWN || filter.wParam != VK_TAB) return 0;
    // The high bit says that Shift is down; the low bit is merely its toggle state.
    const bool backwards = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    SetFocus(GetNextDlgTabItem(window, filter.nmhdr.hwndFrom, backwards));
    return 1;  // the pane ignores the key
}
