#include "cli/arguments.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "cli/terminal_warnings.h"

namespace {
template <class T>
struct Choice {
    std::string_view name;
    T value;
};

constexpr Choice<ColumnOrder> Orders[] = {{"first-fastest", ColumnOrder::FirstFastest},
                                          {"first-slowest", ColumnOrder::FirstSlowest}};
constexpr Choice<Symbols> SymbolSets[] = {{"TF", Symbols::TF}, {"10", Symbols::OneZero}};
constexpr Choice<Selection> Selections[] = {{"true", Selection::True}, {"false", Selection::False}};

// The value of an option among choices, or a message naming every accepted one.
template <class T, class Choices>
bool Choose(const Choices& choices, std::string_view option, std::string_view value, T& chosen) {
    char accepted[160] = "";
    for (const auto& choice : choices) {
        if (choice.name == value) {
            chosen = choice.value;
            return true;
        }
        if (accepted[0]) std::strcat(accepted, ", ");
        std::strncat(accepted, choice.name.data(), choice.name.size());
    }
    PrintError({{"unknown value '"}, {value, Escape::AllButPrintableAscii}, {"' for "}, {option},
                {" (accepted: "}, {accepted}, {")"}});
    return false;
}

bool ChooseFormat(std::string_view value, const TableFormat*& format) {
    Choice<const TableFormat*> formats[16];
    std::size_t count = 0;
    for (const TableFormat* known : TableFormats()) formats[count++] = {known->name, known};
    return Choose(std::span(formats, count), "--format", value, format);
}

constexpr std::string_view ValuedOptions[] = {"-o",      "--output", "--format",    "--order",
                                              "--symbols", "--only",  "--equivalent"};

constexpr Choice<Question> Questions[] = {{"--summary", Question::Summary},
                                          {"--sop", Question::SumOfProducts},
                                          {"--pos", Question::ProductOfSums}};

bool Ask(Arguments& args, Question question) {
    if (args.question != Question::Table) return Complain("give only one of --summary, --equivalent, --sop and --pos");
    args.question = question;
    return true;
}

// The option that arg gives a value to, or nothing.
std::string_view ValuedOption(std::string_view arg) {
    for (std::string_view option : ValuedOptions) {
        if (arg == option || (option.starts_with("--") && arg.starts_with(option) &&
                              arg.size() > option.size() && arg[option.size()] == '=')) {
            return option;
        }
    }
    return {};
}

bool Apply(std::string_view option, std::string_view value, Arguments& args) {
    if (option == "-o" || option == "--output") {
        if (args.outputFile) return Complain("option -o given twice");
        args.outputFile = value.data();  // NUL-terminated: the rest of an argument
        return true;
    }
    if (option == "--equivalent") {
        args.other = value.data();  // NUL-terminated: the rest of an argument
        return Ask(args, Question::Equivalent);
    }
    if (option == "--format") return ChooseFormat(value, args.format);
    if (option == "--order") return Choose(Orders, option, value, args.order.columns);
    if (option == "--symbols") return Choose(SymbolSets, option, value, args.symbols);
    return Choose(Selections, option, value, args.only);
}

enum class Given { WithValue, WithoutValue };

// The value of the option name at argv[i], given as "NAME VALUE" or "NAME=VALUE".
Given OptionWithValue(std::string_view name, int& i, int argc, const char* const* argv,
                      std::string_view& value) {
    const std::string_view arg = argv[i];
    if (arg != name) {
        value = arg.substr(name.size() + 1);
        return Given::WithValue;
    }
    if (i + 1 == argc) return Given::WithoutValue;
    value = argv[++i];
    return Given::WithValue;
}
}  // namespace

bool ParseArguments(int argc, const char* const* argv, Arguments& args) {
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (arg == "--version") {
            args.version = true;
        } else if (arg == "--true-first") {
            args.order.trueFirst = true;
        } else if (const auto question = std::find_if(std::begin(Questions), std::end(Questions),
                                                      [&](const auto& q) { return q.name == arg; });
                   question != std::end(Questions)) {
            if (!Ask(args, question->value)) return false;
        } else if (const std::string_view option = ValuedOption(arg); !option.empty()) {
            const Given given = OptionWithValue(option, i, argc, argv, value);
            if (given == Given::WithoutValue) return Complain("a value is missing after ", option);
            if (!Apply(option, value, args)) return false;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Complain("unknown option ", arg);
        } else {
            break;  // the expression starts here
        }
    }
    if (args.outputFile && args.question != Question::Table) {
        return Complain("-o saves a table; answers go to standard output");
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
