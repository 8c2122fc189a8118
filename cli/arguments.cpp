#include "cli/arguments.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>
#include <string_view>

#include "cli/terminal_warnings.h"
#include "table/identifiers.h"
#include "table/option_names.h"

namespace {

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
    Named<const TableFormat*> formats[16];
    std::size_t count = 0;
    for (const TableFormat* known : TableFormats()) formats[count++] = {known->name, known};
    return Choose(std::span(formats, count), "--format", value, format);
}

// --format names a map's format with --kmap and a table's without; svg is a map's alone.
bool ChooseFormat(Arguments& args) {
    if (!args.kmap && FindMapFormat(args.formatName) && !FindTableFormat(args.formatName)) {
        return Complain({{"--format "}, {args.formatName}, {" needs --kmap"}});
    }
    if (!args.kmap) return ChooseFormat(args.formatName, args.format);
    Named<const MapFormat*> formats[8];
    std::size_t count = 0;
    for (const MapFormat* known : MapFormats()) formats[count++] = {known->name, known};
    return Choose(std::span(formats, count), "--format with --kmap", args.formatName, args.mapFormat);
}

bool ChooseTimeLimit(std::string_view value, double& seconds) {
    double limit = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), limit);
    // A day and more is no limit a user means; it also keeps the deadline in the clock's range.
    if (error != std::errc() || end != value.data() + value.size() || !(limit > 0 && limit <= 86400)) {
        return Complain({{"--time-limit takes a number of seconds above 0 and up to 86400, not '"},
                         {value, Escape::AllButPrintableAscii}, {"'"}});
    }
    seconds = limit;
    return true;
}

bool ChooseOutputs(std::string_view value, std::size_t& outputs) {
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size() || n == 0) {
        return Complain({{"--outputs takes a number of columns from 1 up, not '"},
                         {value, Escape::AllButPrintableAscii}, {"'"}});
    }
    outputs = n;
    return true;
}

// --all-minimal alone lists at most 100 forms of each output.
bool ChooseAllMinimal(std::string_view value, std::size_t& limit) {
    constexpr std::size_t MaxLimit = 100000;  // each form listed is held until written
    std::size_t n = 100;
    if (!value.empty()) {
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (error != std::errc() || end != value.data() + value.size() || n == 0 || n > MaxLimit) {
            return Complain({{"--all-minimal takes a number of forms from 1 up to 100000, not '"},
                             {value, Escape::AllButPrintableAscii}, {"'"}});
        }
    }
    limit = n;
    return true;
}

// The runs that use an option: bit q for a run that asks Question q.
constexpr unsigned RunOf(Question question) { return 1u << static_cast<unsigned>(question); }
constexpr unsigned TableRuns = RunOf(Question::Table);
// The summary and the equivalence name first rows, which follow the table's order.
constexpr unsigned OrderedRuns = TableRuns | RunOf(Question::Summary) | RunOf(Question::Equivalent);
constexpr unsigned FormRuns = RunOf(Question::SumOfProducts) | RunOf(Question::ProductOfSums);
constexpr unsigned EveryRun = ~0u;
// --kmap's run, with or without --sop or --pos: beside the questions' bits.
constexpr unsigned MapRuns = 1u << 8;

struct Option {
    std::string_view name;   // as messages give it
    std::string_view alias;  // its other spelling, if any
    bool valued;             // NAME VALUE, or --NAME=VALUE
    unsigned usedBy = EveryRun;
    Question asks = Question::Table;  // what a question's option asks
    bool repeatable = false;
    bool valueAfterEquals = false;  // NAME alone, or --NAME=VALUE
};

constexpr Option Options[] = {
    {"-o", "--output", true, TableRuns | MapRuns},
    {"--format", {}, true, TableRuns | FormRuns | MapRuns},  // --sop: pla alone
    {"--order", {}, true, OrderedRuns},
    {"--true-first", {}, false, OrderedRuns},
    {"--symbols", {}, true, TableRuns | MapRuns},
    {"--only", {}, true, TableRuns},
    {"--notation", {}, true},
    {"--help", "-h", false},
    {"--version", {}, false},
    {"--summary", {}, false, EveryRun, Question::Summary},
    {"--equivalent", {}, true, EveryRun, Question::Equivalent},
    {"--equivalent-from", {}, true, EveryRun, Question::Equivalent},
    {"--expression", "-e", true, EveryRun, Question::Table, true},
    {"--from", {}, true},
    {"--from-format", {}, true},
    {"--outputs", {}, true},
    {"--sop", {}, false, EveryRun, Question::SumOfProducts},
    {"--pos", {}, false, EveryRun, Question::ProductOfSums},
    {"--syntax", {}, true, FormRuns},
    {"--module", {}, true, TableRuns | FormRuns},  // with verilog or vhdl
    {"--time-limit", {}, true, FormRuns | MapRuns},  // with --kmap, a form's
    {"--kmap", {}, false, MapRuns},
    {"--error-format", {}, true},
    {"--steps", {}, false, TableRuns},
    {"--all-minimal", {}, false, FormRuns, Question::Table, false, true},
};

constexpr Named<ErrorFormat> ErrorFormatNames[] = {{"text", ErrorFormat::Text}, {"json", ErrorFormat::Json}};

bool IsQuestion(const Option& option) { return option.asks != Question::Table; }

std::string_view NameOf(Question question) {
    const auto option = std::find_if(std::begin(Options), std::end(Options),
                                     [&](const Option& o) { return IsQuestion(o) && o.asks == question; });
    return option->name;
}

struct Spelled {
    const Option* option = nullptr;
    std::string_view spelling;  // the name as arg gives it
};

// The option that arg names, alone or as --NAME=VALUE.
Spelled Find(std::string_view arg) {
    for (const Option& option : Options) {
        for (std::string_view spelling : {option.name, option.alias}) {
            if (spelling.empty()) continue;
            const bool takesValue = option.valued || option.valueAfterEquals;
            if (arg == spelling || (takesValue && spelling.starts_with("--") && arg.starts_with(spelling) &&
                                    arg.size() > spelling.size() && arg[spelling.size()] == '=')) {
                return {&option, spelling};
            }
        }
    }
    return {};
}

bool Apply(const Option& option, std::string_view value, Arguments& args) {
    const std::string_view name = option.name;
    if (IsQuestion(option)) {
        if (args.question != Question::Table) {
            return Complain({{"give only one of --summary, --equivalent, --sop and --pos"}});
        }
        args.question = option.asks;
        // NUL-terminated: the rest of an argument.
        (name == "--equivalent-from" ? args.otherFile : args.other) = value.data();
        return true;
    }
    if (name == "--expression") {
        if (args.expressionCount == MaxExpressions) {
            return Complain({{"at most 64 expressions can be given with -e"}});
        }
        args.expressions[args.expressionCount++] = value.data();
        return true;
    }
    if (name == "--from") {
        args.fromFile = value.data();
        return true;
    }
    if (name == "--from-format") {
        args.fromFormat = value.data();  // checked as the file is read
        return true;
    }
    if (name == "--outputs") return ChooseOutputs(value, args.outputs);
    if (name == "-o") {
        args.outputFile = value.data();  // NUL-terminated: the rest of an argument
        return true;
    }
    if (name == "--help") {
        args.help = true;
        return true;
    }
    if (name == "--version") {
        args.version = true;
        return true;
    }
    if (name == "--true-first") {
        args.order.trueFirst = true;
        return true;
    }
    if (name == "--steps") {
        args.steps = true;
        return true;
    }
    if (name == "--format") {
        args.formatName = value;  // chosen once --kmap is known
        return true;
    }
    if (name == "--kmap") {
        args.kmap = true;
        return true;
    }
    if (name == "--time-limit") return ChooseTimeLimit(value, args.timeLimit);
    if (name == "--all-minimal") return ChooseAllMinimal(value, args.allMinimal);
    if (name == "--syntax") return Choose(FormSyntaxNames, name, value, args.syntax);
    if (name == "--error-format") return Choose(ErrorFormatNames, name, value, args.errorFormat);
    if (name == "--module") {
        args.module = value;  // checked once the language is known
        return true;
    }
    if (name == "--order") return Choose(ColumnOrderNames, name, value, args.order.columns);
    if (name == "--symbols") return Choose(SymbolNames, name, value, args.symbols);
    if (name == "--notation") return Choose(NotationNames, name, value, args.notation);
    return Choose(std::span(SelectionNames).subspan(1), name, value, args.only);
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

namespace {
bool Gave(unsigned given, std::string_view name) {
    for (std::size_t k = 0; k < std::size(Options); ++k) {
        if (Options[k].name == name) return (given >> k & 1u) != 0;
    }
    return false;
}

// The maps show a function with the groups of its form, or none: no other
// question. They are written 1 and 0 unless --symbols says otherwise.
bool MapOptions(Arguments& args, unsigned given) {
    if (!args.kmap) return true;
    if (args.question == Question::Summary || args.question == Question::Equivalent) {
        return Complain({{"--kmap cannot be used with "}, {NameOf(args.question)}, {" (only with --sop or --pos)"}});
    }
    if (args.question == Question::Table && Gave(given, "--time-limit")) {
        return Complain({{"--time-limit needs --sop or --pos"}});
    }
    if (!Gave(given, "--symbols")) args.symbols = Symbols::OneZero;
    return true;
}

// A form is written as a PLA only as a sum of products, and then in no
// syntax of code.
bool FormFormat(const Arguments& args, unsigned given) {
    if (!Gave(given, "--format") || args.question == Question::Table) return true;
    const std::string_view question = args.question == Question::SumOfProducts ? "--sop" : "--pos";
    if (args.format != &PlaFormat) {
        return Complain({{"--format "}, {args.format->name}, {" cannot be used with "}, {question},
                         {" (only pla can, with --sop)"}});
    }
    if (args.question == Question::ProductOfSums) {
        return Complain({{"--format pla writes a sum of products: give it with --sop, not --pos"}});
    }
    if (Gave(given, "--syntax")) return Complain({{"give either --format pla or --syntax, not both"}});
    return true;
}

// The module of Verilog's table or form, or VHDL's entity, is one of the
// language's identifiers.
bool ModuleName(const Arguments& args, unsigned given) {
    if (!Gave(given, "--module")) return true;
    const bool vhdl = args.syntax == FormSyntax::Vhdl;
    const bool verilog = args.question == Question::Table ? args.format == &VerilogFormat
                                                         : args.syntax == FormSyntax::Verilog;
    if (!vhdl && !verilog) return Complain({{"--module needs --syntax verilog or vhdl, or --format verilog"}});
    if (IsIdentifier(args.module, vhdl ? VhdlIdentifiers : VerilogIdentifiers)) return true;
    return Complain({{"--module takes "}, {vhdl ? "a VHDL" : "a Verilog"}, {" identifier, not '"},
                     {args.module, Escape::AllButPrintableAscii},
                     {vhdl ? "' (a letter, then letters, digits and single _ but not last; not a keyword)"
                           : "' (a letter or _, then letters, digits and _; not a keyword)"}});
}

// The steps are those of one expression's compiled code, each a column of its
// table, and select no row: a PLA's or a Verilog case's rows left out would
// give them values they do not have.
bool StepsServed(const Arguments& args, unsigned given) {
    if (!args.steps || args.kmap) return true;  // --kmap refuses it as any option it does not take
    if (args.question != Question::Table) {
        return Complain({{"--steps cannot be used with "}, {NameOf(args.question)},
                         {": the steps are columns of the table"}});
    }
    if (args.fromFile) {
        return Complain({{"--steps cannot be used with --from: a function read from a file has no steps"}});
    }
    if (args.expressionCount > 0) {
        return Complain(
            {{"--steps cannot be used with -e: it shows the steps of one expression, given as EXPRESSION"}});
    }
    // The format's name: it is chosen once --kmap is known.
    if (Gave(given, "--only") && (args.formatName == PlaFormat.name || args.formatName == VerilogFormat.name)) {
        return Complain({{"--only cannot be used with --steps in --format "}, {args.formatName},
                         {": the rows left out would give the steps wrong values"}});
    }
    return true;
}

// Every minimal form is proven minimal, written one a line.
bool AllMinimalWith(unsigned given) {
    if (!Gave(given, "--all-minimal")) return true;
    for (const char* other : {"--format", "--module", "--time-limit"}) {
        if (Gave(given, other)) return Complain({{other}, {" cannot be used with --all-minimal"}});
    }
    return true;
}

// A function comes from -e or --from instead of EXPRESSION, and only a file
// is read with --from-format and --outputs.
bool FunctionSources(const Arguments& args, bool words) {
    const bool given = args.expressionCount > 0 || args.fromFile;
    if (args.expressionCount > 0 && args.fromFile) return Complain({{"give either -e or --from, not both"}});
    if (given && words) return Complain({{"an expression cannot be given with "}, {args.fromFile ? "--from" : "-e"}});
    if (!args.fromFile && !args.otherFile && (args.fromFormat || args.outputs)) {
        return Complain({{args.fromFormat ? "--from-format" : "--outputs"}, {" needs --from or --equivalent-from"}});
    }
    return true;
}
}  // namespace

bool ParseArguments(int argc, const char* const* argv, Arguments& args) {
    // Bit k: Options[k] has been given. Each may be given once, and a
    // question only with the options it uses, so that none is ignored.
    unsigned given = 0;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        const Spelled named = Find(arg);
        if (!named.option) {
            if (arg.size() > 1 && arg[0] == '-') {
                return Complain({{"unknown option "}, {arg, Escape::AllButPrintableAscii}});
            }
            break;  // the expression starts here
        }
        const Option& option = *named.option;
        std::string_view value;
        if (option.valued && OptionWithValue(named.spelling, i, argc, argv, value) == Given::WithoutValue) {
            return Complain({{"a value is missing after "}, {named.spelling}});
        }
        if (option.valueAfterEquals && arg != named.spelling) {
            value = arg.substr(named.spelling.size() + 1);
            if (value.empty()) return Complain({{"a value is missing after "}, {named.spelling}, {"="}});
        }
        if (!IsQuestion(option) && !option.repeatable) {
            const unsigned bit = 1u << (&option - Options);
            if (given & bit) return Complain({{"option "}, {option.name}, {" given twice"}});
            given |= bit;
        }
        if (!Apply(option, value, args)) return false;
    }
    if (!StepsServed(args, given)) return false;
    const unsigned run = args.kmap ? MapRuns : RunOf(args.question);
    for (std::size_t k = 0; k < std::size(Options); ++k) {
        if (!(given >> k & 1u) || (Options[k].usedBy & run)) continue;
        if (args.kmap) return Complain({{Options[k].name}, {" cannot be used with --kmap"}});
        // The table is no option's question: only what a form takes is refused there.
        if (args.question == Question::Table) return Complain({{Options[k].name}, {" needs --sop or --pos"}});
        return Complain({{Options[k].name}, {" cannot be used with "}, {NameOf(args.question)}});
    }
    if (!MapOptions(args, given)) return false;
    if (Gave(given, "--format") && !ChooseFormat(args)) return false;
    if (!args.kmap && (!FormFormat(args, given) || !ModuleName(args, given))) return false;
    if (!AllMinimalWith(given)) return false;
    args.firstWord = i;
    if (!FunctionSources(args, i < argc)) return false;
    const bool words = !args.expressionCount && !args.fromFile;
    args.readStdin = words && (i == argc || (i + 1 == argc && std::string_view(argv[i]) == "-"));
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
