#pragma once
// The command half of the main window: menu and button commands (help is
// help.h), the enabling of Save Output, and Tab inside the output pane.

#include <windows.h>

// WM_COMMAND: runs the command with this id; unknown ids (Escape's IDCANCEL
// among them) do nothing.
LRESULT OnCommand(HWND window, WORD id);

// WM_INITMENU: Save Output is enabled only while the pane holds text, which
// also decides whether Ctrl+S does anything.
void UpdateMenu(HMENU menu);

// WM_NOTIFY: moves the focus out of the output pane on Tab and Shift+Tab.
LRESULT OnNotify(HWND window, WPARAM id, LPARAM notification);
