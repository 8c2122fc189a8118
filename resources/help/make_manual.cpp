// Builds the terminal front end's manual page and bash completion from the
// help's source: the page from the front end's topic and the topics on the
// language, the table and the messages; the completion from its options.
// Usage: make_manual SOURCE.txt VERSION DATE SUMMARY OUTPUT.1 OUTPUT.bash

#include <fstream>
#include <iostream>

#include "completion_writer.h"
#include "help_layout.h"
#include "help_source.h"
#include "roff_writer.h"

namespace {
constexpr char Command[] = "quorvane-cli";

bool Write(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::cerr << "make_manual: cannot write " << path << "\n";
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const auto document = LoadHelpArgument(argc, argv, 6, "make_manual SOURCE.txt VERSION DATE SUMMARY OUTPUT.1 OUTPUT.bash", status);
    if (!document) return status;

    const HelpTopic* cli = FindTopic(*document, "cli");
    std::vector<const HelpTopic*> more;
    for (const char* context : {"operators", "table", "messages"}) more.push_back(FindTopic(*document, context));
    for (const HelpTopic* topic : more) {
        if (!topic || !cli) {
            std::cerr << "make_manual: the help needs the topics cli, operators, table and messages\n";
            return 1;
        }
    }
    const auto options = ReadOptions(*cli);
    if (!options) {
        std::cerr << "make_manual: the topic cli needs an \"Options:\" group whose lines each give an "
                     "option (-x, --name, ARGUMENT) and its text\n";
        return 1;
    }

    const ManPageHeader header = {Command, argv[4], argv[3], std::string("Quorvane ") + argv[2]};
    const bool written = Write(argv[5], RenderManPage(header, *cli, more)) &&
                         Write(argv[6], RenderBashCompletion(Command, *options));
    return written ? 0 : 1;
}
