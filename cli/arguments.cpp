#include "cli/arguments.h"

#include <cstring>
#include <string_view>

#include "cli/terminal_warnings.h"

bool ParseArguments(int argc, const char* const* argv, Arguments& args) {
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (arg == "--version") {
            args.version = true;
        } else if (arg == "-o") {
            if (++i == argc) return Complain("option -o needs a file name");
            if (args.outputFile) return Complain("option -o given twice");
            args.outputFile = argv[i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Complain("unknown option ", arg);
        } else {
            break;  // the expression starts here
        }
    }
    args.firstWord = i;
    args.readStdin = i == argc || (i + 1 == argc && std::string_view(argv[i]) == "-");
    return true;
}

std::size_t JoinWords(int count, const char* const* words, char* text, std::size_t size) {
    std::size_t length = 0;
    auto append = [&](const char* bytes, std::size_t n) {
        if (length < size) std::memcpy(text + length, bytes, std::min(n, size - length));
        length += n;
    };
    for (int k = 0; k < count; ++k) {
        if (k > 0) append(" ", 1);
        append(words[k], std::strlen(words[k]));
    }
    if (length < size) text[length] = '\0';
    return length;
}
