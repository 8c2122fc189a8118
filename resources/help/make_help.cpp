// Builds the help from its source: the WinHelp file for the window, and a C++
// source holding quorvane-cli --help: the front end's topic, then the operators
// topic, as plain text.
// Usage: make_help SOURCE.txt OUTPUT.hlp OUTPUT.cpp

#include <fstream>
#include <iostream>

#include "help_source.h"
#include "winhelp_writer.h"

namespace {
// The text as a C++ raw string literal, in pieces that every compiler takes.
std::string CppLiteral(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += 2000) {
        out += "    R\"help(" + text.substr(at, 2000) + ")help\"\n";
    }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const auto document = LoadHelpArgument(argc, argv, 3, "make_help SOURCE.txt OUTPUT.hlp OUTPUT.cpp", status);
    if (!document) return status;
    try {
        const auto bytes = WriteWinHelp(*document);
        std::ofstream hlp(argv[2], std::ios::binary);
        hlp.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!hlp) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "make_help: " << e.what() << "\n";
        return 1;
    }

    const HelpTopic* operators = FindTopic(*document, "operators");
    const HelpTopic* cli = FindTopic(*document, "cli");
    if (!operators || !cli) {
        std::cerr << "make_help: the help needs the topics operators and cli\n";
        return 1;
    }
    std::ofstream cpp(argv[3], std::ios::binary);
    cpp << "// Made by make_help from " << "quorvane-help.txt" << "; edit that file instead.\n"
        << "#include \"cli/cli_help.h\"\n\n"
        << "const char CliHelp[] =\n"
        << CppLiteral(RenderBody(*cli) + "\n" + RenderText(*operators)) << ";\n";
    return cpp ? 0 : 1;
}
