#pragma once
// The one window: its class, its creation with the three controls, and the
// window procedure that hands each message to a small handler.

#include <windows.h>

// Set once by CreateMainWindow and kept for the life of the process. The
// output pane has a unit of its own (output_pane.h).
struct MainWindow {
    HWND window = nullptr;
    HWND inputField = nullptr;
    HWND generateButton = nullptr;
};

const MainWindow& Windows();

// Registers "MAINCLASS" with the icon and the menu; false when that fails.
bool RegisterMainClass(HINSTANCE instance);

// Creates the window and its controls and shows it, focus in the input field;
// false when the main window cannot be created.
bool CreateMainWindow(HINSTANCE instance);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
