// Writes the sources of Quorvane.chm from the help's source into a folder: the
// pages, the table of contents, the index and the help project that chmcmd
// compiles (see compile-chm).
// Usage: make_htmlhelp SOURCE.txt FOLDER COMPILED.chm

#include <filesystem>
#include <fstream>
#include <iostream>

#include "help_source.h"
#include "htmlhelp_writer.h"

int main(int argc, char** argv) {
    int status = 0;
    const auto document = LoadHelpArgument(argc, argv, 3, "make_htmlhelp SOURCE.txt FOLDER COMPILED.chm", status);
    if (!document) return status;
    try {
        const std::filesystem::path folder = argv[2];
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const HelpProjectFile& file : WriteHtmlHelpProject(*document, argv[3])) {
            std::ofstream out(folder / file.name, std::ios::binary);
            out << file.text;
            if (!out) throw std::runtime_error("cannot write " + (folder / file.name).string());
        }
    } catch (const std::exception& e) {
        std::cerr << "make_htmlhelp: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
