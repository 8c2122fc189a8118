#pragma once
// quorvane-cli's messages: each on one line of standard error, after the
// program's name. Text that came from outside (an offending character, an
// option, a file name) is escaped so that it cannot break the line or reach the
// terminal as a control sequence: \n, \r, \t, or \xHH.

#include <initializer_list>
#include <string_view>

#include "engine/warning.h"

// How the core's messages about an expression show where they are.
enum class MessagePlaces {
    None,   // the message line alone, as scripts read it
    Caret,  // the expression, a line with ^ (or ~ under a span) at the place, then the message line
    Json,   // {"message": ..., "start": N, "end": N} in place of the message line
};

// Chosen once, before the first message.
void ChooseMessagePlaces(MessagePlaces places);


// The core's warnings. Every byte outside printable ASCII is escaped, so
// "Invalid character: " is followed by one visible character or escape.
class TerminalWarnings final : public WarningSink {
public:
    void ShowWarning(WarningOwner owner, const char* text) override;
    bool ShowsPlaces() const override;
    void ShowWarningAt(WarningOwner owner, const char* text, std::string_view typed, TypedSpan at) override;
};

enum class Escape {
    None,                  // the program's own words
    AllButPrintableAscii,  // texts the user typed
    ControlsOnly,          // file names: UTF-8 names stay readable
    JsonString,            // inside a JSON string: as AllButPrintableAscii, with \ and " escaped too
};

struct Piece {
    std::string_view text;
    Escape escape = Escape::None;
};

// "quorvane-cli: " and the pieces, as one line in one write.
void PrintError(std::initializer_list<Piece> pieces);

// A usage error: the pieces, then a pointer to --help. Returns false.
bool Complain(std::initializer_list<Piece> pieces);
