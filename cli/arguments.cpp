#include "cli/arguments.h"

#include <string_view>

namespace {
bool Ask(Arguments& args, Question question, std::string& error) {
    if (args.question != Question::Table) {
        error = "give only one of --summary, --equivalent, --sop and --pos";
        return false;
    }
    args.question = question;
    return true;
}
}  // namespace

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
        } else if (arg == "--summary" || arg == "--sop" || arg == "--pos") {
            const Question question = arg == "--summary" ? Question::Summary
                                      : arg == "--sop"   ? Question::SumOfProducts
                                                         : Question::ProductOfSums;
            if (!Ask(args, question, error)) return std::nullopt;
        } else if (arg == "--equivalent") {
            if (++i == argc) {
                error = "option --equivalent needs an expression to compare with";
                return std::nullopt;
            }
            if (!Ask(args, Question::Equivalent, error)) return std::nullopt;
            args.other = argv[i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        } else {
            break;  // the expression starts here
        }
    }

    if (args.outputFile && args.question != Question::Table) {
        error = "-o saves a table; answers go to standard output";
        return std::nullopt;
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
