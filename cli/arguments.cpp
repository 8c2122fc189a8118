#include "cli/arguments.h"

#include <string_view>

std::optional<Arguments> ParseArguments(int argc, const char* const* argv, std::string& error) {
    Arguments args;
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
            if (++i == argc) {
                error = "option -o needs a file name";
                return std::nullopt;
            }
            args.outputFile = argv[i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        } else {
            break;  // the expression starts here
        }
    }

    if (i == argc || (i + 1 == argc && std::string_view(argv[i]) == "-")) {
        args.readStdin = true;
        return args;
    }
    for (; i < argc; ++i) {
        if (!args.expression.empty()) args.expression += ' ';
        args.expression += argv[i];
    }
    return args;
}
