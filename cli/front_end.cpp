#include "cli/front_end.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "cli/answers.h"
#include "cli/arguments.h"
#include "cli/cli_help.h"
#include "cli/exit_status.h"
#include "cli/function_run.h"
#include "cli/notation_reading.h"
#include "cli/table_output.h"
#include "cli/terminal_warnings.h"
#include "engine/messages.h"
#include "table/table_stream.h"
#include "version.h"

namespace {
// The window's field takes no more than this.
constexpr std::size_t MaxExpressionLength = 1000;

// Room for the longest expression, its terminator, and one byte more to tell
// that a text is too long.
using ExpressionText = char[MaxExpressionLength + 2];

bool TooLong() {
    PrintError({{"the expression is longer than 1000 bytes"}});
    return false;
}

// All of standard input, less one final LF or CR LF.
bool ReadStdin(ExpressionText& text) {
    // Enough to hold the longest text with its CR LF, and to see that more follows.
    char input[MaxExpressionLength + 3];
    std::size_t length = 0;
    while (length < sizeof input) {
        const ssize_t got = ::read(STDIN_FILENO, input + length, sizeof input - length);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            PrintError({{"cannot read standard input: "}, {std::strerror(errno)}});
            return false;
        }
        if (got == 0) break;
        length += static_cast<std::size_t>(got);
    }
    std::string_view read(input, length);
    if (read.ends_with("\r\n")) {
        read.remove_suffix(2);
    } else if (read.ends_with('\n')) {
        read.remove_suffix(1);
    }
    if (read.size() > MaxExpressionLength) return TooLong();
    if (read.find('\0') != std::string_view::npos) {
        PrintError({{"standard input holds a NUL byte"}});
        return false;
    }
    std::memcpy(text, read.data(), read.size());
    text[read.size()] = '\0';
    return true;
}

bool ReadExpression(const Arguments& args, int argc, const char* const* argv, ExpressionText& text) {
    if (args.readStdin) return ReadStdin(text);
    const std::size_t length = JoinWords(argc - args.firstWord, argv + args.firstWord, text, sizeof text);
    return length <= MaxExpressionLength || TooLong();
}

ExitStatus Run(int argc, const char* const* argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, args)) return ExitStatus::UsageError;
    // Scripts reading standard error see the message line alone, as ever.
    if (args.errorFormat == ErrorFormat::Json) {
        ChooseMessagePlaces(MessagePlaces::Json);
    } else if (::isatty(STDERR_FILENO) == 1) {
        ChooseMessagePlaces(MessagePlaces::Caret);
    }
    if (args.help) return Print(CliHelp);
    if (args.version) return Print("quorvane-cli " QUORVANE_VERSION "\n");

    if (args.expressionCount > 0 || args.fromFile) return RunFunction(args, nullptr);
    ExpressionText text;
    if (!ReadExpression(args, argc, argv, text)) return ExitStatus::UsageError;
    // The formats that show the expression show it as typed.
    ExpressionText typed;
    std::memcpy(typed, text, sizeof typed);
    ReadInNotation(text, args.notation);
    // Compared with a file, code, or maps.
    if (args.Function() || args.FormsAsCode() || args.kmap) return RunFunction(args, text);
    if (args.question != Question::Table) return AnswerQuestion(args, text);

    TableRequest request{args.format, typed, args.order, args.only, args.symbols};
    request.module = args.module;
    request.steps = args.steps;
    // A file gets the text table as the window saves it; a terminal or pipe gets lines.
    if (args.outputFile) {
        request.lineBreak = "\r\n";
        request.finalLineBreak = false;
    }
    TerminalWarnings warnings;
    TableOutput output(args.outputFile);
    switch (StreamTable(text, warnings, request, output)) {
        case TableOutcome::Rejected: return ExitStatus::Rejected;
        case TableOutcome::NoMemory: return ExitStatus::OutOfMemory;
        case TableOutcome::WriteFailed: return ExitStatus::UsageError;
        case TableOutcome::NoVariables:
        case TableOutcome::Written: break;
    }
    return output.Finish() ? ExitStatus::Success : ExitStatus::UsageError;
}
}  // namespace

int RunFrontEnd(int argc, const char* const* argv) { return static_cast<int>(Run(argc, argv)); }
