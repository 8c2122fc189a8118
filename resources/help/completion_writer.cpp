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
    std::vector<std::string> all, withValue, withoutValue, attached;
    std::string valueCases;  // what each option's value completes to
    for (const OptionSpec& option : options) {
        all.insert(all.end(), option.names.begin(), option.names.end());
        auto& kind = option.attachedValue ? attached : option.argument.empty() ? withoutValue : withValue;
        kind.insert(kind.end(), option.names.begin(), option.names.end());
        if (option.argument == "FILE") {
            valueCases += "            " + Join(option.names, "|") + ")\n" +
                          "                compopt -o filenames 2>/dev/null\n"
                          "                mapfile -t COMPREPLY < <(compgen -f -- \"$cur\") ;;\n";
        } else if (!option.values.empty()) {
            valueCases += "            " + Join(option.names, "|") + ")\n" +
                          "                mapfile -t COMPREPLY < <(compgen -W '" + Join(option.values, " ") +
                          "' -- \"$cur\") ;;\n";
        }
    }

    std::string out = "# bash completion for " + command + ", made from its help\n\n" + FunctionName(command) +
                      "()\n{\n";
    out += "    local cur=${COMP_WORDS[COMP_CWORD]} option= i\n";
    out += "    COMPREPLY=()\n";
    out += "    # The options come first: any other word, or --, starts the rest. A\n";
    out += "    # value follows its option as the next word, or after = (a word of its own).\n";
    out += "    for ((i = 1; i < COMP_CWORD; i++)); do\n";
    out += "        case ${COMP_WORDS[i]} in\n";
    if (!withValue.empty()) {
        out += "            " + Join(withValue, "|") + ")\n";
        out += "                option=${COMP_WORDS[i]}\n";
        out += "                [[ ${COMP_WORDS[i + 1]} == = ]] && ((i++))\n";
        out += "                ((i++)) ;;\n";
    }
    if (!withoutValue.empty()) out += "            " + Join(withoutValue, "|") + ") ;;\n";
    // NAME or NAME=VALUE, which bash gives as three words.
    if (!attached.empty()) {
        out += "            " + Join(attached, "|") + ")\n";
        out += "                [[ ${COMP_WORDS[i + 1]} == = ]] && ((i += 2)) ;;\n";
    }
    out += "            *) return ;;\n";
    out += "        esac\n";
    out += "    done\n";
    if (!withValue.empty()) {
        out += "    if ((i > COMP_CWORD)); then  # the word is the value of $option\n";
        out += "        [[ $cur == = ]] && cur=\n";
        if (!valueCases.empty()) out += "        case $option in\n" + valueCases + "        esac\n";
        out += "        return\n";
        out += "    fi\n";
    }
    out += "    mapfile -t COMPREPLY < <(compgen -W '" + Join(all, " ") + "' -- \"$cur\")\n";
    out += "}\n";
    out += "complete -F " + FunctionName(command) + " " + command + "\n";
    return out;
}
