// The GUI tests' build of the program that opens the help as on a Windows
// without a WinHelp viewer (quorvane_html_help.exe): under Wine, which has
// one, it takes the HTML Help way all the same.

#include "shell/help_choice.h"

namespace {
bool NoWinHelpViewer() { return false; }

// Installed as the program starts, before any window exists.
const bool installed = (systemHasWinHelpViewer = NoWinHelpViewer, true);
}  // namespace
