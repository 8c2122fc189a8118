#pragma once
// Opens a compiled HTML help file (.chm) at a help context through HTML Help,
// whose hhctrl.ocx is loaded from the system folder when the help is first
// asked for, so the program imports none of it. When the file is missing,
// HTML Help is not installed or the file cannot be opened, a warning owned by
// the main window says so.

#include <windows.h>

#include <string>

void OpenHtmlHelp(HWND window, const std::string& path, DWORD context);
