#include "help_source.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {
bool StartsWith(const std::string& line, const char* prefix, std::string& rest) {
    const std::string p = prefix;
    if (line.compare(0, p.size(), p) != 0) return false;
    rest = line.substr(p.size());
    return true;
}

std::string Wrap(const std::string& text, std::size_t width) {
    std::istringstream words(text);
    std::string word, line, out;
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line + "\n";
}
}  // namespace

std::optional<HelpDocument> ParseHelp(const std::string& source, std::string& error) {
    HelpDocument document;
    std::istringstream in(source);
    std::string line, rest;
    int number = 0;
    std::string paragraph;
    auto fail = [&](const std::string& reason) {
        error = std::to_string(number) + ": " + reason;
        return std::nullopt;
    };
    auto endParagraph = [&] {
        if (!paragraph.empty()) document.topics.back().blocks.push_back({HelpBlock::Kind::Paragraph, paragraph, {}});
        paragraph.clear();
    };

    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '#') continue;
        if (StartsWith(line, "title: ", rest)) {
            document.title = rest;
            continue;
        }
        if (StartsWith(line, "topic: ", rest)) {
            if (!document.topics.empty()) endParagraph();
            document.topics.push_back({rest, "", 0, {}});
            continue;
        }
        if (line.empty()) {
            if (!document.topics.empty()) endParagraph();
            continue;
        }
        if (document.topics.empty()) return fail("text before the first topic");
        HelpTopic& topic = document.topics.back();
        if (StartsWith(line, "context: ", rest)) {
            std::istringstream fields(rest);
            if (!(fields >> topic.context >> topic.mapNumber) || topic.mapNumber <= 0) {
                return fail("context needs a name and a number above 0");
            }
        } else if (StartsWith(line, "| ", rest) || line == "|") {
            endParagraph();
            topic.blocks.push_back({HelpBlock::Kind::Fixed, line == "|" ? "" : rest, {}});
        } else if (StartsWith(line, "example: ", rest)) {
            endParagraph();
            const std::size_t at = rest.find(" yields ");
            if (at == std::string::npos) return fail("an example needs ' yields '");
            topic.blocks.push_back(
                {HelpBlock::Kind::Example, "", {rest.substr(0, at), rest.substr(at + 8)}});
        } else {
            paragraph += (paragraph.empty() ? "" : " ") + line;
        }
    }
    if (!document.topics.empty()) endParagraph();
    if (document.title.empty() || document.topics.empty()) return fail("no title or no topic");
    return document;
}

std::optional<HelpDocument> LoadHelp(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream source;
    source << in.rdbuf();
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    auto document = ParseHelp(source.str(), error);
    if (!document) error = path + ":" + error;
    return document;
}

std::optional<HelpDocument> LoadHelpArgument(int argc, char** argv, int arguments, const char* usage, int& status) {
    if (argc != arguments + 1) {
        std::cerr << "usage: " << usage << "\n";
        status = 2;
        return std::nullopt;
    }
    std::string error;
    auto document = LoadHelp(argv[1], error);
    if (!document) {
        std::cerr << error << "\n";
        status = 1;
    }
    return document;
}

const HelpTopic* FindTopic(const HelpDocument& document, const std::string& context) {
    for (const HelpTopic& topic : document.topics) {
        if (topic.context == context) return &topic;
    }
    return nullptr;
}

std::string ExampleLine(const HelpExample& example) {
    std::string line = example.expression;
    line.resize(std::max<std::size_t>(line.size() + 2, 24), ' ');
    return line + example.outcome;
}

std::string RenderText(const HelpTopic& topic, std::size_t width) {
    return topic.title + "\n" + std::string(topic.title.size(), '=') + "\n\n" + RenderBody(topic, width);
}

std::string RenderBody(const HelpTopic& topic, std::size_t width) {
    std::string out;
    HelpBlock::Kind previous = HelpBlock::Kind::Paragraph;
    bool first = true;
    for (const HelpBlock& block : topic.blocks) {
        const bool paragraph = block.kind == HelpBlock::Kind::Paragraph;
        if (!first && (paragraph || previous == HelpBlock::Kind::Paragraph)) out += "\n";
        switch (block.kind) {
            case HelpBlock::Kind::Paragraph: out += Wrap(block.text, width); break;
            case HelpBlock::Kind::Fixed: out += (block.text.empty() ? "" : "  ") + block.text + "\n"; break;
            case HelpBlock::Kind::Example: out += "  " + ExampleLine(block.example) + "\n"; break;
        }
        previous = block.kind;
        first = false;
    }
    return out;
}
