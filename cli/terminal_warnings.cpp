#include "cli/terminal_warnings.h"

#include <unistd.h>

#include <cerrno>


namespace {
// Room for any message of the program and a long file name; what does not fit
// is cut, never the line break.
constexpr std::size_t LineBytes = 4096;

class Line {
public:
    void Add(std::string_view text, Escape escape = Escape::None) {
        static constexpr char Hex[] = "0123456789abcdef";
        for (char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            const bool control = byte < 0x20 || byte == 0x7F;
            if (escape == Escape::None || (!control && (byte < 0x7F || escape == Escape::ControlsOnly))) {
                Put(c);
            } else if (c == '\n') {
                Add("\\n");
            } else if (c == '\r') {
                Add("\\r");
            } else if (c == '\t') {
                Add("\\t");
            } else {
                const char code[] = {'\\', 'x', Hex[byte >> 4], Hex[byte & 15]};
                Add({code, sizeof code});
            }
        }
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
}  // namespace

void TerminalWarnings::ShowWarning(WarningOwner, const char* text) {
    PrintError({{text, Escape::AllButPrintableAscii}});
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
