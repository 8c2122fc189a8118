#pragma once
// Drives the real quorvane.exe from another process, as a person would: real
// key presses through the system's input queue, and windows read from outside.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Runs the message queue of this thread while waiting, so that windows of the
// test process (the stand-in help engine) answer. True when done() came true.
bool WaitFor(const std::function<bool()>& done, DWORD milliseconds = 5000);
void Pause(DWORD milliseconds);

std::string WindowText(HWND window);

// The first visible top-level window of the process with this class and title.
HWND FindProcessWindow(DWORD processId, const char* className, const char* title);

// Keys as a person presses them; modifiers are held around the key.
void PressKey(WORD key, std::vector<WORD> modifiers = {});
void TypeText(const std::string& text);
void Click(HWND window);

// A PNG of this part of the screen, in the folder QUORVANE_SCREENSHOTS names.
void ScreenshotOf(const RECT& area, const std::string& name);

struct ShownBox {
    HWND window = nullptr;
    std::string caption;
    std::string text;
    HWND owner = nullptr;
};

class App {
public:
    // Starts the program of this name in the folder (by default the tests'
    // own) and waits for its window.
    explicit App(const std::string& program = "quorvane.exe", const std::string& folder = "");
    ~App();  // ends it if the test has not

    HWND Main() const { return main_; }
    DWORD ProcessId() const { return process_.dwProcessId; }
    HWND InputField() const { return GetDlgItem(main_, 0); }
    HWND GenerateButton() const { return GetDlgItem(main_, 1); }
    HWND OutputPane() const { return GetDlgItem(main_, 2); }
    HWND Focus() const;
    std::string PaneText() const { return WindowText(OutputPane()); }
    std::string Folder() const { return folder_; }

    // Clicks into the field and replaces its text with the expression.
    void TypeExpression(const std::string& expression);
    // TypeExpression, then Enter.
    void Generate(const std::string& expression);

    // The open message box of the program, if any (waits for one up to timeout).
    ShownBox WaitForMessageBox(DWORD milliseconds = 5000) const;
    HWND WaitForDialog(const char* title, DWORD milliseconds = 5000) const;
    bool Exited(DWORD milliseconds, DWORD& status) const;
    // Ends the program at once, as the system ends a process it kills.
    void Kill() const;

    // A PNG of the program's visible windows, in the screenshot folder.
    void Screenshot(const std::string& name) const;

private:
    PROCESS_INFORMATION process_ = {};
    HWND main_ = nullptr;
    std::string folder_;
};
