#include "app_driver.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "png_writer.h"

namespace {
INPUT KeyInput(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pause(30);
}

std::string ProgramFolder() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

struct Search {
    DWORD processId;
    const char* className;
    const char* title;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam) {
    Search& search = *reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (owner == search.processId && IsWindowVisible(window) &&
        lstrcmpiA(className, search.className) == 0 &&
        (!search.title || WindowText(window) == search.title)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectRect(HWND window, LPARAM lParam) {
    auto& [processId, bounds] = *reinterpret_cast<std::pair<DWORD, RECT>*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    RECT rect;
    if (owner == processId && IsWindowVisible(window) && GetWindowRect(window, &rect)) {
        UnionRect(&bounds, &bounds, &rect);
    }
    return TRUE;
}

BOOL CALLBACK FindBoxText(HWND child, LPARAM lParam) {
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    const std::string text = WindowText(child);
    if (lstrcmpiA(className, "Static") == 0 && !text.empty()) {
        *reinterpret_cast<std::string*>(lParam) = text;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

bool WaitFor(const std::function<bool()>& done, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        if (done()) return true;
        if (GetTickCount() - start > milliseconds) return false;
        Sleep(20);
    }
}

void Pause(DWORD milliseconds) {
    WaitFor([] { return false; }, milliseconds);
}

std::string WindowText(HWND window) {
    DWORD_PTR length = 0;
    SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

HWND FindProcessWindow(DWORD processId, const char* className, const char* title) {
    Search search = {processId, className, title, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PressKey(WORD key, std::vector<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) inputs.push_back(KeyInput(*m, true));
    Send(inputs);
}

void TypeText(const std::string& text) {
    for (char c : text) {
        INPUT down = {};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = static_cast<unsigned char>(c);
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(1, &down, sizeof(INPUT));
        SendInput(1, &up, sizeof(INPUT));
    }
    Pause(100);
}

App::App(const std::string& program, const std::string& folder)
    : folder_(folder.empty() ? ProgramFolder() : folder) {
    std::string command = "\"" + folder_ + "\\" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // Wine, with several prefixes busy at once, now and then refuses a start
    // that succeeds a moment later: the test is of the program, not of that.
    DWORD error = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &process_)) {
            error = 0;
            break;
        }
        error = GetLastError();
        Pause(500);
    }
    if (error != 0) throw std::runtime_error("cannot start " + command + " (error " + std::to_string(error) + ")");
    WaitForInputIdle(process_.hProcess, 10000);
    WaitFor([&] { return (main_ = FindProcessWindow(process_.dwProcessId, "MAINCLASS", "Quorvane")); },
            10000);
    if (!main_) throw std::runtime_error("no main window");
    SetForegroundWindow(main_);
    WaitFor([&] { return GetForegroundWindow() == main_ && Focus() == InputField(); });
}

App::~App() {
    Kill();
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

void App::Kill() const {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, 5000);
    }
}

HWND App::Focus() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(process_.dwThreadId, &info);
    return info.hwndFocus;
}

void Click(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    Send({click[0], click[1]});
}

void App::TypeExpression(const std::string& expression) {
    SetForegroundWindow(main_);
    Click(InputField());
    WaitFor([&] { return Focus() == InputField(); });
    PressKey(VK_HOME);
    PressKey(VK_END, {VK_SHIFT});
    PressKey(VK_DELETE);
    TypeText(expression);
}

void App::Generate(const std::string& expression) {
    TypeExpression(expression);
    PressKey(VK_RETURN);
}

ShownBox App::WaitForMessageBox(DWORD milliseconds) const {
    ShownBox box;
    WaitFor([&] { return (box.window = FindProcessWindow(process_.dwProcessId, "#32770", nullptr)); },
            milliseconds);
    if (!box.window) return box;
    box.caption = WindowText(box.window);
    EnumChildWindows(box.window, FindBoxText, reinterpret_cast<LPARAM>(&box.text));
    box.owner = GetWindow(box.window, GW_OWNER);
    return box;
}

HWND App::WaitForDialog(const char* title, DWORD milliseconds) const {
    HWND dialog = nullptr;
    WaitFor([&] { return (dialog = FindProcessWindow(process_.dwProcessId, "#32770", title)); },
            milliseconds);
    return dialog;
}

bool App::Exited(DWORD milliseconds, DWORD& status) const {
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return false;
    return GetExitCodeProcess(process_.hProcess, &status) != FALSE;
}

void App::Screenshot(const std::string& name) const {
    std::pair<DWORD, RECT> collect = {process_.dwProcessId, RECT{}};
    EnumWindows(CollectRect, reinterpret_cast<LPARAM>(&collect));
    ScreenshotOf(collect.second, name);
}

void ScreenshotOf(const RECT& r, const std::string& name) {
    const char* folder = std::getenv("QUORVANE_SCREENSHOTS");
    if (!folder || !*folder) return;
    Pause(300);  // let the windows finish painting
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    std::vector<std::uint8_t> rgb;
    const auto* bgrx = static_cast<const std::uint8_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
        rgb.insert(rgb.end(), {bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]});
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    WritePng(std::string(folder) + "\\" + name + ".png", width, height, rgb);
}
