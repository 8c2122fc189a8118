#pragma once
// How the core tells the user about a problem: the host shows a modal warning
// with caption AppTitle and a single OK button.

#include <string_view>

#include "engine/typed_span.h"

enum class WarningOwner {
    MainWindow,  // every warning but one: the main window is disabled while it shows
    None,        // the invalid-character warning alone
};

class WarningSink {
public:
    // text is NUL-terminated.
    virtual void ShowWarning(WarningOwner owner, const char* text) = 0;

    // A host that shows where in the typed text a message is says so; the
    // expressions it hears of then keep their places, and tell them here.
    virtual bool ShowsPlaces() const { return false; }
    virtual void ShowWarningAt(WarningOwner owner, const char* text, std::string_view /*typed*/, TypedSpan /*at*/) {
        ShowWarning(owner, text);
    }

protected:
    ~WarningSink() = default;
};
