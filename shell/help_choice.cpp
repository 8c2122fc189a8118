#include "shell/help_choice.h"

#include <windows.h>
#include <versionhelpers.h>

namespace {
// Windows shipped its WinHelp viewer, winhlp32.exe in the Windows folder, up to
// XP and Server 2003 (version 5). From Vista (6.0) on, winhlp32.exe is still
// there, but as a stub that only says the help format is no longer supported;
// Vista to 8.1 could have the viewer back from a download that no longer
// exists, 10 and 11 never. So the file's presence tells nothing, and the
// version decides: before Vista the .hlp, from Vista on the .chm (which a
// Vista to 8.1 that has the download shows as well).
//
// The version is asked with VerifyVersionInfo (IsWindowsVistaOrGreater): to a
// program without a compatibility manifest Windows 8.1 and later report 6.2,
// which is still Vista or later, so the answer is right on every Windows.
//
// Wine is the exception: its WinHelp viewer works, but it reports the version
// of a Windows it imitates (6.1, Windows 7, by default in Wine 8), and a 64-bit
// prefix has no winhlp32.exe in its Windows folder at all (the viewer is one
// of Wine's built-in programs in system32). Wine is known by its ntdll, which
// exports wine_get_version; Windows' ntdll has no such function.
bool RunsOnWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool SystemHasWinHelpViewer() { return RunsOnWine() || !IsWindowsVistaOrGreater(); }
}  // namespace

constinit WinHelpViewerCheck systemHasWinHelpViewer = SystemHasWinHelpViewer;
