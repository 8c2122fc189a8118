/*
 * Shows a help topic through HTML Help, checking each step so that a failure gets its own warning.
 * The file is looked for first, so a missing file is reported even where HTML Help is not
 * installed either.
 */
#include "shell/html_help.h"

#include <htmlhelp.h>

#include "shell/window_shell.h"

namespace {
constexpr char MissingFile[] =
    "The help file Quorvane.chm was not found. It belongs in the folder of quorvane.exe.";
constexpr char NoHtmlHelp[] = "The help cannot be shown: HTML Help (hhctrl.ocx) is not installed.";
constexpr char UnreadableFile[] = "The help file Quorvane.chm cannot be opened.";

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

// Loaded once and kept: the help window lives in this process.
HtmlHelpFunction HtmlHelpEntry() {
    // The static runs its initialiser once, on the first call. A failed load is remembered too:
    // null comes back until the program is restarted.
    static const HtmlHelpFunction entry = [] {
        HMODULE hhctrl = LoadLibraryExA("hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return hhctrl ? reinterpret_cast<HtmlHelpFunction>(
                            reinterpret_cast<void*>(GetProcAddress(hhctrl, "HtmlHelpA")))
                      : nullptr;
    }();
    return entry;
}
}  // namespace

void OpenHtmlHelp(HWND window, const std::string& path, DWORD context) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A folder of that name counts as a missing file.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ShowWarning(WarningOwner::MainWindow, MissingFile);
        return;
    }
    const HtmlHelpFunction htmlHelp = HtmlHelpEntry();
    if (!htmlHelp) {
        ShowWarning(WarningOwner::MainWindow, NoHtmlHelp);
        return;
    }
    // HtmlHelpA returns the help window's handle, null when it could not open the file at this
    // context.
    if (!htmlHelp(window, path.c_str(), HH_HELP_CONTEXT, context)) {
        ShowWarning(WarningOwner::MainWindow, UnreadableFile);
    }
}
