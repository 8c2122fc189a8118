/*
 * Creates the main window and routes its messages. RegisterMainClass must succeed before
 * CreateMainWindow, which creates the window by that class name and then the controls as its
 * children. The handles are kept in one static MainWindow that other units read through Windows().
 * MainWindowProc does little itself: it unpacks the message's parameters and calls the layout,
 * command or help code. Closing the window leads through WM_DESTROY to the quit message that ends
 * the message loop.
 */
#include "shell/main_window.h"

#include "engine/messages.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/help.h"
#include "shell/layout.h"
#include "shell/output_pane.h"

namespace {
// All handles are null until CreateMainWindow fills them in; other units get a const reference.
MainWindow windows;

constexpr char ClassName[] = "MAINCLASS";

// Fixedsys at 9 points, so that the table's columns line up.
HFONT CreateFixedFont() {
    HDC screen = GetDC(nullptr);
    // A negative height asks for the height of the characters without the internal leading. At 96
    // dots per inch, 9 points give -12.
    const int height = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontA(height, 0, 0, 0, 0, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "Fixedsys");
}

// Needs windows.window to be set already, as it is the parent. For a child window the menu
// argument carries the control's id, which comes back in WM_COMMAND and WM_NOTIFY.
HWND CreateChild(DWORD exStyle, const char* className, const char* text, DWORD style, int x,
                 int y, int width, int height, int id, HINSTANCE instance) {
    return CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                           height, windows.window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

void SetFont(HWND control, HFONT font) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}
}  // namespace

const MainWindow& Windows() { return windows; }

bool RegisterMainClass(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APPICON));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Windows takes a system colour as a class brush when it is given as its number plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAINMENU);
    windowClass.lpszClassName = ClassName;
    return RegisterClassA(&windowClass) != 0;
}

bool CreateMainWindow(HINSTANCE instance) {
    HFONT guiFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HFONT fixedFont = CreateFixedFont();

    // Created without WS_VISIBLE, so nothing shows until ShowWindow below, when the controls are
    // in place.
    windows.window = CreateWindowExA(0, ClassName, AppTitle, WS_OVERLAPPEDWINDOW, 0, 0, 313, 371,
                                     nullptr, nullptr, instance, nullptr);
    if (!windows.window) return false;

    windows.inputField = CreateChild(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, "EDIT", "",
                                     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 6, 6, 201, 21,
                                     ID_INPUT_FIELD, instance);
    windows.generateButton = CreateChild(0, "BUTTON", "&Generate", WS_TABSTOP | BS_DEFPUSHBUTTON,
                                         216, 4, 81, 25, CMD_GENERATE, instance);
    // The pane gets its font here and keeps it, because it is made anew for each replaced text.
    CreateOutputPane(windows.window, instance, fixedFont);

    SetFont(windows.inputField, fixedFont);
    SetFont(windows.generateButton, guiFont);
    // Limits what the user can type or paste to 1000 characters.
    SendMessageA(windows.inputField, EM_LIMITTEXT, 1000, 0);

    // Tab order: field, button, pane.
    SetWindowPos(windows.generateButton, windows.inputField, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Tab follows the stacking order of the siblings, and each call puts a control directly behind
    // the one named second. The button must therefore be placed before the pane is put behind it.
    SetWindowPos(OutputPane(), windows.generateButton, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    SetFocus(windows.inputField);
    ShowWindow(windows.window, SW_SHOW);
    return true;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // A minimized window reports a client size of 0 by 0, which would give the controls
            // negative widths.
            if (wParam != SIZE_MINIMIZED) LayOutControls(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_GETMINMAXINFO:
            SetMinimumSize(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            // The 1 is the quit message's exit code; posting it makes GetMessage return 0.
            PostQuitMessage(1);
            return 0;
        case WM_COMMAND:
            // The low word is the id for menu, accelerator and control alike; the high word, a
            // control's notification code, is dropped. The input field's own notifications thus
            // arrive as id 0, which OnCommand ignores.
            return OnCommand(window, LOWORD(wParam));
        case WM_HELP:
            OpenHelp(window);
            // TRUE tells Windows that the help request was handled.
            return 1;
        case WM_INITMENU:
            UpdateMenu(reinterpret_cast<HMENU>(wParam));
            return 0;
        case WM_NOTIFY:
            return OnNotify(window, wParam, lParam);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}
