// The bash completion of quorvane-cli, run in bash as it completes: the
// options that --help lists and quorvane-cli takes, while options may come;
// file names for -o, and the values of an option that lists them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "scratch_folder.h"
#include "shell_command.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class Completion : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        fs::create_directories(dir_ / "tab dir");
        WriteFile(dir_ / "table.txt", "");
        WriteFile(dir_ / "other.txt", "");
    }

    // What bash offers for the last of the words, in the order it sorts them.
    std::vector<std::string> Complete(const std::vector<std::string>& words) const {
        std::string array;
        for (const std::string& word : words) array += " " + Quote(word);
        const std::string script =
            "source " + Quote(QUORVANE_BASH_COMPLETION) +
            " && function=$(complete -p quorvane-cli | sed -n 's/.* -F \\([^ ]*\\) .*/\\1/p')"
            " && COMP_WORDS=(" + array + ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1))"
            " && \"$function\" && printf '%s\\n' \"${COMPREPLY[@]}\"";
        const CommandResult result = RunCommand("cd " + Quote(dir_.string()) + " && bash -c " + Quote(script));
        EXPECT_EQ(result.status, 0) << script;
        std::vector<std::string> offered = Lines(result.out);
        std::erase(offered, "");
        std::sort(offered.begin(), offered.end());
        return offered;
    }
};

// The options that --help lists: the terms of the lines under its headings
// ("Options:", "Functions:", "Maps:").
std::vector<std::string> OptionsInTheHelp() {
    const CommandResult help = RunCommand(Quote(QUORVANE_CLI) + " --help");
    std::vector<std::string> options;
    bool inOptions = false;
    for (const std::string& line : Lines(help.out)) {
        if (line.starts_with("  ") && line.ends_with(":") && !line.starts_with("  -")) {
            inOptions = true;
        } else if (line.empty() || line == "  ") {
            inOptions = false;
        } else if (inOptions && line.starts_with("  -")) {
            std::istringstream term(line.substr(2, line.find("  ", 2) - 2));
            for (std::string piece; std::getline(term, piece, ',');) {
                piece.erase(0, piece.find_first_not_of(' '));
                options.push_back(piece.substr(0, piece.find_first_of(" =[")));
            }
        }
    }
    std::sort(options.begin(), options.end());
    return options;
}

TEST_F(Completion, OffersTheOptionsOfTheHelpThatTheProgramTakes) {
    const std::vector<std::string> options = OptionsInTheHelp();
    ASSERT_FALSE(options.empty());
    EXPECT_EQ(Complete({"quorvane-cli", ""}), options);
    for (const std::string& option : options) {
        // An argument for the options that take one; quorvane-cli may reject
        // it, but not the option.
        const std::string command = "cd " + Quote(dir_.string()) + " && " + Quote(QUORVANE_CLI) + " " +
                                    Quote(option) + " out.txt a 2>&1";
        EXPECT_EQ(RunCommand(command).out.find("unknown option"), std::string::npos) << option;
    }
}

TEST_F(Completion, OffersWhatMayComeAtThatPlace) {
    const struct {
        std::vector<std::string> words;
        std::vector<std::string> offered;
    } cases[] = {
        {{"quorvane-cli", "--v"}, {"--version"}},
        {{"quorvane-cli", "--he"}, {"--help"}},
        {{"quorvane-cli", "-o", "ta"}, {"tab dir", "table.txt"}},
        {{"quorvane-cli", "-o", ""}, {"other.txt", "tab dir", "table.txt"}},
        {{"quorvane-cli", "-o", "table.txt", "--v"}, {"--version"}},
        {{"quorvane-cli", "--output", "=", "ta"}, {"tab dir", "table.txt"}},  // --output=ta
        {{"quorvane-cli", "--order", ""}, {"first-fastest", "first-slowest"}},
        {{"quorvane-cli", "--order", "=", "first-s"}, {"first-slowest"}},
        {{"quorvane-cli", "--order", "="}, {"first-fastest", "first-slowest"}},  // --order=
        {{"quorvane-cli", "--order", "=", "first-slowest", "--v"}, {"--version"}},
        {{"quorvane-cli", "--symbols", "1"}, {"10"}},
        {{"quorvane-cli", "--format", "c"}, {}},  // its values are not listed in the term
        {{"quorvane-cli", "--help", "--v"}, {"--version"}},
        {{"quorvane-cli", "--all-minimal", "--v"}, {"--version"}},
        {{"quorvane-cli", "--all-minimal", "=", "5", "--v"}, {"--version"}},  // --all-minimal=5
        {{"quorvane-cli", "a", "--v"}, {}},          // the expression has begun
        {{"quorvane-cli", "--", "--v"}, {}},
        {{"quorvane-cli", "-", "--v"}, {}},
        {{"quorvane-cli", "a", "ta"}, {}},           // no file names in an expression
        {{"quorvane-cli", "--nonsense", "--v"}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Complete(c.words), c.offered) << c.words.back();
    }
}
}  // namespace
