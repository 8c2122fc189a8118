#include "cli/function_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "analysis/expression_function.h"
#include "cli/notation_reading.h"
#include "cli/terminal_warnings.h"
#include "engine/messages.h"
#include "table/readers/function_reader.h"

namespace {
constexpr std::size_t MaxExpressionLength = 1000;

ExitStatus StatusOf(AnswerOutcome outcome) {
    return outcome == AnswerOutcome::NoMemory ? ExitStatus::OutOfMemory : ExitStatus::Rejected;
}

// The whole file, or false after saying why not.
bool ReadWhole(const char* path, std::string& text) {
    const bool input = std::strcmp(path, "-") == 0;
    const int fd = input ? STDIN_FILENO : ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        PrintError({{"cannot open "}, {path, Escape::ControlsOnly}, {": "}, {std::strerror(errno)}});
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            PrintError({{"cannot read "}, {input ? "standard input" : path, Escape::ControlsOnly}, {": "},
                        {std::strerror(errno)}});
            if (!input) ::close(fd);
            return false;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (!input) ::close(fd);
    return true;
}

std::optional<FunctionFormat> FormatOf(const char* path, const Arguments& args) {
    if (args.fromFormat) {
        if (const auto named = FormatNamed(args.fromFormat)) return named;
        Complain({{"unknown value '"}, {args.fromFormat, Escape::AllButPrintableAscii},
                  {"' for --from-format (accepted: pla, csv, tsv, json, text)"}});
        return std::nullopt;
    }
    if (const auto byName = FormatOfExtension(path)) return byName;
    Complain({{"cannot tell the format of "}, {path, Escape::ControlsOnly},
              {" from its name: give --from-format pla, csv, tsv, json or text"}});
    return std::nullopt;
}
}  // namespace

std::optional<Function> FunctionOfTexts(const char* const* texts, std::size_t count, const char* option,
                                        Notation notation, ExitStatus& failed) {
    std::vector<std::string> copies;
    std::vector<char*> words;
    for (std::size_t k = 0; k < count; ++k) {
        if (std::strlen(texts[k]) > MaxExpressionLength) {
            PrintError({{option ? "the expression given to " : "the expression"}, {option ? option : ""},
                        {" is longer than 1000 bytes"}});
            failed = ExitStatus::UsageError;
            return std::nullopt;
        }
        copies.emplace_back(texts[k]);
    }
    for (std::string& copy : copies) {
        ReadInNotation(copy.data(), notation);
        words.push_back(copy.data());
    }
    TerminalWarnings warnings;
    Function function;
    std::size_t rejected = 0;
    const AnswerOutcome outcome = FunctionOfExpressions(words, warnings, function, rejected);
    if (outcome == AnswerOutcome::Answered) return function;
    if (outcome == AnswerOutcome::Rejected) {
        const std::string which = !option      ? std::string("(the main expression)")
                                  : count == 1 ? std::string("(the expression given to ") + option + ")"
                                               : "(expression " + std::to_string(rejected + 1) + " given to " + option + ")";
        PrintError({{which}});
    }
    failed = StatusOf(outcome);
    return std::nullopt;
}

std::optional<Function> FunctionOfFile(const char* path, const Arguments& args, ExitStatus& failed) {
    failed = ExitStatus::UsageError;
    const std::optional<FunctionFormat> format = FormatOf(path, args);
    std::string text;
    if (!format || !ReadWhole(path, text)) return std::nullopt;
    auto read = ReadFunction(text, *format, args.outputs);
    if (auto* function = std::get_if<Function>(&read)) return std::move(*function);
    const ReadError& error = std::get<ReadError>(read);
    const std::string line = std::to_string(error.line);
    PrintError({{std::strcmp(path, "-") == 0 ? "standard input" : path, Escape::ControlsOnly}, {":"}, {line},
                {": "}, {error.message, Escape::ControlsOnly}});
    return std::nullopt;
}
