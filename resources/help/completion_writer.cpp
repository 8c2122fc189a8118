#include "completion_writer.h"

#include <cctype>

namespace {
std::string Join(const std::vector<std::string>& words, const std::string& separator) {
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
    return out;
}

std::string FunctionName(const std::string& command) {
    std::string name = "_";
    for (const char c : command) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}
}  // namespace

std::string RenderBashCompletion(const std::string& command, const std::vector<OptionSpec>& options) {
    std::vector<std::string> all, withArgument, withoutArgument, withFile;
    for (const OptionSpec& option : options) {
        all.insert(all.end(), option.names.begin(), option.names.end());
        auto& kind = option.argument.empty() ? withoutArgument : withArgument;
        kind.insert(kind.end(), option.names.begin(), option.names.end());
        if (option.argument == "FILE") withFile.insert(withFile.end(), option.names.begin(), option.names.end());
    }
    const std::string function = FunctionName(command);

    std::string out = "# bash completion for " + command + ", made from its help\n\n" + function + "()\n{\n";
    out += "    local cur=${COMP_WORDS[COMP_CWORD]} i\n";
    out += "    COMPREPLY=()\n";
    out += "    # The options come first: any other word, or --, starts the rest.\n";
    out += "    for ((i = 1; i < COMP_CWORD; i++)); do\n";
    out += "        case ${COMP_WORDS[i]} in\n";
    if (!withArgument.empty()) out += "            " + Join(withArgument, "|") + ") ((i++)) ;;\n";
    if (!withoutArgument.empty()) out += "            " + Join(withoutArgument, "|") + ") ;;\n";
    out += "            *) return ;;\n";
    out += "        esac\n";
    out += "    done\n";
    if (!withArgument.empty()) {
        out += "    if ((i > COMP_CWORD)); then  # the word is an option's argument\n";
        if (!withFile.empty()) {
            out += "        case ${COMP_WORDS[COMP_CWORD-1]} in\n";
            out += "            " + Join(withFile, "|") + ")\n";
            out += "                compopt -o filenames 2>/dev/null\n";
            out += "                mapfile -t COMPREPLY < <(compgen -f -- \"$cur\") ;;\n";
            out += "        esac\n";
        }
        out += "        return\n";
        out += "    fi\n";
    }
    out += "    mapfile -t COMPREPLY < <(compgen -W '" + Join(all, " ") + "' -- \"$cur\")\n";
    out += "}\n";
    out += "complete -F " + function + " " + command + "\n";
    return out;
}
