#pragma once
// The help of the window: F1 and Help > Logic Operators open the help file
// beside the program at its operators topic (context 1): Quorvane.hlp through
// WinHelp where the system has a WinHelp viewer, else Quorvane.chm through
// HTML Help (see help_choice.h).

#include <windows.h>

void OpenHelp(HWND window);
