// quorvane-cli: the truth table of an expression, in a terminal or a script.

#include <cstdio>
#include <string>

#include "cli/answers.h"
#include "cli/arguments.h"
#include "cli/cli_help.h"
#include "cli/terminal_output.h"
#include "table/table_stream.h"
#include "version.h"

namespace {
enum ExitStatus { Success = 0, Rejected = 1, UsageError = 2 };

// The window's field takes no more than this.
constexpr std::size_t MaxExpressionLength = 1000;

int Complain(const std::string& reason) {
    std::fprintf(stderr, "quorvane-cli: %s\n", reason.c_str());
    return UsageError;
}

// Reads all of standard input and drops one final LF or CR LF.
bool ReadStdin(std::string& text, std::string& error) {
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        text.append(chunk, got);
        if (text.size() > MaxExpressionLength + 2) break;  // too long whatever follows
    }
    if (std::ferror(stdin)) {
        error = "cannot read standard input";
        return false;
    }
    if (text.ends_with("\r\n")) {
        text.resize(text.size() - 2);
    } else if (text.ends_with('\n')) {
        text.pop_back();
    }
    if (text.find('\0') != std::string::npos) {
        error = "standard input holds a NUL byte";
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto args = ParseArguments(argc, argv, error);
    if (!args) return Complain(error + " (see quorvane-cli --help)");
    if (args->help) {
        std::fputs(CliHelp, stdout);
        return Success;
    }
    if (args->version) {
        std::puts("quorvane-cli " QUORVANE_VERSION);
        return Success;
    }

    std::string text = args->expression;
    if (args->readStdin && !ReadStdin(text, error)) return Complain(error);
    if (text.size() > MaxExpressionLength) {
        return Complain("the expression is longer than 1000 characters");
    }
    if (args->question != Question::Table) return AnswerQuestion(*args, std::move(text));

    // A file gets the bytes the window saves; a terminal or pipe gets lines.
    const TableFormat format = args->outputFile ? TableFormat{"\r\n", false} : TableFormat{"\n", true};
    TerminalWarnings warnings;
    TableOutput output(std::move(args->outputFile));
    switch (StreamTable(text.data(), warnings, format, output)) {
        case TableOutcome::Rejected: return Rejected;
        case TableOutcome::WriteFailed: return UsageError;
        case TableOutcome::NoVariables:
        case TableOutcome::Written: break;
    }
    return output.Finish() ? Success : UsageError;
}
