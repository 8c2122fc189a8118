#include "help_layout.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {
constexpr auto npos = std::string::npos;

std::string TrimRight(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// "Options:" or "Formats, and more:" alone gives the heading and no rest;
// "Usage: quorvane-cli ..." gives "Usage", the rest, and the column where the
// rest starts.
bool SplitHeading(const std::string& line, std::string& heading, std::string& rest, std::size_t& restColumn) {
    if (line.empty() || !std::isupper(static_cast<unsigned char>(line[0])) || line.find("  ") != npos) return false;
    if (line.back() == ':') {
        heading = line.substr(0, line.size() - 1);
        rest.clear();
        return true;
    }
    std::size_t colon = 1;
    while (colon < line.size() && std::isalpha(static_cast<unsigned char>(line[colon]))) ++colon;
    if (line.compare(colon, 2, ": ") != 0) return false;
    heading = line.substr(0, colon);
    restColumn = colon + 2;
    rest = line.substr(restColumn);
    return true;
}

FixedGroup Group(const std::vector<std::string>& lines, bool mayHaveHeading) {
    FixedGroup group;
    std::string rest;
    std::size_t restColumn = 0;
    if (!mayHaveHeading || !SplitHeading(lines[0], group.heading, rest, restColumn)) {
        group.lines = lines;
        return group;
    }
    if (!rest.empty()) group.lines.push_back(rest);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        // The lines under "Usage: TEXT" are aligned with TEXT.
        if (!rest.empty()) line.erase(0, std::min(line.find_first_not_of(' '), restColumn));
        group.lines.push_back(line);
    }
    return group;
}
}  // namespace

std::vector<TopicPart> ReadParts(const HelpTopic& topic) {
    std::vector<TopicPart> parts;
    std::vector<std::string> lines;  // of the group being read
    HelpBlock::Kind previous = HelpBlock::Kind::Paragraph;
    auto endGroup = [&] {
        if (!lines.empty()) {
            parts.push_back({TopicPart::Kind::Fixed, "", Group(lines, previous == HelpBlock::Kind::Fixed)});
        }
        lines.clear();
    };
    for (const HelpBlock& block : topic.blocks) {
        if (block.kind != previous) endGroup();
        previous = block.kind;
        switch (block.kind) {
            case HelpBlock::Kind::Paragraph: parts.push_back({TopicPart::Kind::Paragraph, block.text, {}}); break;
            case HelpBlock::Kind::Fixed:
                if (block.text.empty()) {
                    endGroup();
                } else {
                    lines.push_back(TrimRight(block.text));
                }
                break;
            case HelpBlock::Kind::Example: lines.push_back(TrimRight(ExampleLine(block.example))); break;
        }
    }
    endGroup();
    return parts;
}

std::optional<std::vector<Definition>> ReadDefinitions(const std::vector<std::string>& lines) {
    std::vector<Definition> list;
    std::size_t termColumn = npos;
    std::size_t textColumn = npos;
    bool termAlone = false;  // the last term stands alone and its text is to come
    for (const std::string& untrimmed : lines) {
        const std::string line = TrimRight(untrimmed);
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == npos) return std::nullopt;
        if (termColumn == npos) termColumn = indent;
        if (indent == termColumn) {
            if (termAlone) return std::nullopt;
            const std::size_t gap = line.find("  ", indent);
            termAlone = gap == npos;
            if (termAlone) {
                list.push_back({line.substr(indent), "", {}});
                continue;
            }
            textColumn = line.find_first_not_of(' ', gap);
            if (line.find("  ", textColumn) != npos) return std::nullopt;  // a third column
            list.push_back({line.substr(indent, gap - indent), line.substr(textColumn), {}});
            continue;
        }
        if (indent < termColumn) return std::nullopt;
        if (termAlone) textColumn = indent;
        termAlone = false;
        Definition& definition = list.back();
        if (indent == textColumn && definition.fixed.empty() && line.find("  ", indent) == npos) {
            if (!definition.text.empty()) definition.text += ' ';
            definition.text.append(line, indent);
        } else if (indent > textColumn) {
            definition.fixed.push_back(line.substr(textColumn));
        } else {
            return std::nullopt;
        }
    }
    if (list.empty() || termAlone) return std::nullopt;
    return list;
}

namespace {
// The option a definition's term names ("-o FILE, --output FILE"), or none
// when a piece of it is no option.
std::optional<OptionSpec> OptionOf(const std::string& term) {
    const std::string nameCharacters = "-abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    OptionSpec option;
    std::size_t at = 0;
    while (at != npos) {
        const std::size_t comma = term.find(", ", at);
        const std::string piece = term.substr(at, comma == npos ? npos : comma - at);
        at = comma == npos ? npos : comma + 2;
        const std::size_t end = piece.find_first_of(" =[");
        const std::string name = piece.substr(0, end);
        if (name.size() < 2 || name[0] != '-' || name.find_first_not_of(nameCharacters) != npos) {
            return std::nullopt;
        }
        option.names.push_back(name);
        if (end != npos && piece[end] == '[') {
            option.attachedValue = true;
        } else if (end != npos) {
            option.argument = piece.substr(end + 1);
        }
    }
    // "first-fastest|first-slowest": the values it takes, when they are plain words.
    if (option.argument.find('|') != npos && option.argument.find_first_not_of(nameCharacters + "|._") == npos) {
        std::istringstream values(option.argument);
        for (std::string value; std::getline(values, value, '|');) {
            if (!value.empty()) option.values.push_back(value);
        }
    }
    return option;
}

// The options a group defines, or none when a term names no option.
std::optional<std::vector<OptionSpec>> OptionsOf(const FixedGroup& group) {
    const auto definitions = ReadDefinitions(group.lines);
    if (!definitions) return std::nullopt;
    std::vector<OptionSpec> options;
    for (const Definition& definition : *definitions) {
        std::optional<OptionSpec> option = OptionOf(definition.term);
        if (!option) return std::nullopt;
        options.push_back(std::move(*option));
    }
    return options;
}
}  // namespace

std::optional<std::vector<OptionSpec>> ReadOptions(const HelpTopic& topic) {
    std::optional<std::vector<OptionSpec>> options;
    std::vector<OptionSpec> more;
    for (const TopicPart& part : ReadParts(topic)) {
        if (part.kind != TopicPart::Kind::Fixed || part.group.heading.empty() || part.group.heading == "Usage") continue;
        std::optional<std::vector<OptionSpec>> group = OptionsOf(part.group);
        if (part.group.heading == "Options") {
            if (!group) return std::nullopt;
            options = std::move(group);
        } else if (group) {
            more.insert(more.end(), group->begin(), group->end());
        }
    }
    if (options) options->insert(options->end(), more.begin(), more.end());
    return options;
}
