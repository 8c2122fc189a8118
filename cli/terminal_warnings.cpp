#include "cli/terminal_warnings.h"

#include "cli/notation_reading.h"

#include <unistd.h>

#include <cerrno>


namespace {
// Room for any message of the program and a long file name, or an expression
// of 1000 bytes, escaped, with its marks under it; what does not fit is cut,
// never the line break.
constexpr std::size_t LineBytes = 16384;

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

bool ShownAsIs(unsigned char byte, Escape escape) {
    if (escape == Escape::None) return true;
    return !IsControl(byte) && (byte < 0x7F || escape == Escape::ControlsOnly);
}

// The columns a byte takes once escaped: a UTF-8 character's first byte takes
// one, the bytes after it none.
std::size_t Width(unsigned char byte, Escape escape) {
    if (!ShownAsIs(byte, escape)) return byte == '\n' || byte == '\r' || byte == '\t' ? 2 : 4;
    return (byte & 0xC0) == 0x80 && escape == Escape::ControlsOnly ? 0 : 1;
}

class Line {
public:
    void Add(std::string_view text, Escape escape = Escape::None) {
        static constexpr char Hex[] = "0123456789abcdef";
        const std::string_view backslash = escape == Escape::JsonString ? "\\\\" : "\\";
        for (char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (escape == Escape::JsonString && (c == '"' || c == '\\')) {
                Add("\\");
                Put(c);
            } else if (ShownAsIs(byte, escape)) {
                Put(c);
            } else {
                Add(backslash);
                if (c == '\n') {
                    Put('n');
                } else if (c == '\r') {
                    Put('r');
                } else if (c == '\t') {
                    Put('t');
                } else {
                    const char code[] = {'x', Hex[byte >> 4], Hex[byte & 15]};
                    Add({code, sizeof code});
                }
            }
        }
    }

    void AddNumber(std::size_t n) {
        char digits[24];
        std::size_t count = 0;
        do digits[count++] = static_cast<char>('0' + n % 10);
        while (n /= 10);
        while (count) Put(digits[--count]);
    }

    // Marks under text as Add(text, escape) shows it: ^ under one byte (at
    // the start of its escape), ~ under more.
    void AddMarks(std::string_view text, TypedSpan at, Escape escape) {
        std::size_t before = 0;
        std::size_t under = 0;
        for (std::size_t i = 0; i < text.size() && i < at.end; ++i) {
            (i < at.start ? before : under) += Width(static_cast<unsigned char>(text[i]), escape);
        }
        for (; before; --before) Put(' ');
        if (at.end - at.start <= 1) return Put('^');
        for (; under; --under) Put('~');
    }

    // One write, so that lines of processes sharing stderr do not mix.
    void Print() {
        bytes_[length_++] = '\n';
        const char* at = bytes_;
        std::size_t left = length_;
        while (left > 0) {
            const ssize_t written = ::write(STDERR_FILENO, at, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return;  // nowhere left to tell
            at += written;
            left -= static_cast<std::size_t>(written);
        }
    }

private:
    void Put(char c) {
        if (length_ < LineBytes - 1) bytes_[length_++] = c;
    }

    char bytes_[LineBytes];
    std::size_t length_ = 0;
};

MessagePlaces chosenPlaces = MessagePlaces::None;
}  // namespace

void ChooseMessagePlaces(MessagePlaces places) { chosenPlaces = places; }


namespace {
void PrintJson(const char* text, const TypedSpan* at) {
    Line line;
    line.Add("{\"message\": \"");
    line.Add(text, Escape::JsonString);
    line.Add("\"");
    if (at) {
        line.Add(", \"start\": ");
        line.AddNumber(at->start);
        line.Add(", \"end\": ");
        line.AddNumber(at->end);
    }
    line.Add("}");
    line.Print();
}
}  // namespace

void TerminalWarnings::ShowWarning(WarningOwner, const char* text) {
    if (chosenPlaces == MessagePlaces::Json) return PrintJson(text, nullptr);
    PrintError({{text, Escape::AllButPrintableAscii}});
}

bool TerminalWarnings::ShowsPlaces() const { return chosenPlaces != MessagePlaces::None; }

void TerminalWarnings::ShowWarningAt(WarningOwner owner, const char* text, std::string_view typed, TypedSpan at) {
    AsTyped(typed, at);
    switch (chosenPlaces) {
        case MessagePlaces::None: return ShowWarning(owner, text);
        case MessagePlaces::Json: return PrintJson(text, &at);
        case MessagePlaces::Caret: break;
    }
    Line line;
    line.Add("  ");
    line.Add(typed, Escape::ControlsOnly);
    line.Add("\n  ");
    line.AddMarks(typed, at, Escape::ControlsOnly);
    line.Add("\nquorvane-cli: ");
    line.Add(text, Escape::AllButPrintableAscii);
    line.Print();
}

namespace {
void PrintLine(std::initializer_list<Piece> pieces, std::string_view tail) {
    Line line;
    line.Add("quorvane-cli: ");
    for (const Piece& piece : pieces) line.Add(piece.text, piece.escape);
    line.Add(tail);
    line.Print();
}
}  // namespace

void PrintError(std::initializer_list<Piece> pieces) { PrintLine(pieces, {}); }

bool Complain(std::initializer_list<Piece> pieces) {
    PrintLine(pieces, " (see quorvane-cli --help)");
    return false;
}
