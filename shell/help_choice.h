#pragma once
// Whether the system has a WinHelp viewer that shows Quorvane.hlp: the one
// choice between the two help files (help_choice.cpp says how it is made).
// Set before any code runs; the GUI tests' build that takes the HTML Help way
// under Wine (tests/gui/html_help_choice.cpp) replaces it as it starts.

using WinHelpViewerCheck = bool (*)();
extern WinHelpViewerCheck systemHasWinHelpViewer;
