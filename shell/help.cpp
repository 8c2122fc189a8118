#include "shell/help.h"

#include <cstring>
#include <string>

#include "shell/help_choice.h"
#include "shell/html_help.h"

namespace {
constexpr DWORD OperatorsContext = 1;

// By full path: a bare name would be looked up in the current folder first,
// and a help file there could run its macros or scripts. Empty when the
// program's own path does not fit.
std::string BesideProgram(const char* name) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return "";
    const char* last = std::strrchr(path, '\\');
    return std::string(path, last ? last + 1 - path : 0) + name;
}
}  // namespace

void OpenHelp(HWND window) {
    if (systemHasWinHelpViewer()) {
        const std::string path = BesideProgram("Quorvane.hlp");
        if (!path.empty()) WinHelpA(window, path.c_str(), HELP_CONTEXT, OperatorsContext);
        return;
    }
    const std::string path = BesideProgram("Quorvane.chm");
    if (!path.empty()) OpenHtmlHelp(window, path, OperatorsContext);
}
