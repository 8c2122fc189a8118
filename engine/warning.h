#pragma once
// How the core tells the user about a problem: the host shows a modal warning
// with caption AppTitle and a single OK button.

enum class WarningOwner {
    MainWindow,  // every warning but one: the main window is disabled while it shows
    None,        // the invalid-character warning alone
};

class WarningSink {
public:
    // text is NUL-terminated.
    virtual void ShowWarning(WarningOwner owner, const char* text) = 0;

protected:
    ~WarningSink() = default;
};
