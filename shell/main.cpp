// Quorvane's entry point: loads the rich-text control, creates the window and
// runs the message loop until the window is closed.

#include <windows.h>

#include "resources/resource_ids.h"
#include "shell/main_window.h"

namespace {
void RunMessageLoop(HWND window, HACCEL accelerators) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) return;
        // The accelerator first (Ctrl+S), then the dialog layer: Tab between the
        // controls, and Enter as the Generate command.
        if (TranslateAcceleratorA(window, accelerators, &message)) continue;
        if (IsDialogMessageA(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // From the system folder only: a RichEd32.dll planted beside the program or
    // in the current folder must never be loaded.
    LoadLibraryExA("RichEd32.Dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);

    if (!RegisterMainClass(instance)) return 0;
    if (!CreateMainWindow(instance)) return 0;
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));
    RunMessageLoop(Windows().window, accelerators);
    return 1;
}
