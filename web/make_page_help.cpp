// Builds the page's help from the help's source, as JSON for the help dialog:
// the title, then each topic's title, context number and blocks, each block a
// paragraph or a fixed-pitch line (an example is the line the help file shows).
// Usage: make_page_help SOURCE.txt OUTPUT.json

#include <cstdio>
#include <fstream>
#include <iostream>

#include "help_source.h"

namespace {
// A JSON string. '<' is escaped too, so that the text can sit inside a <script>.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == '<') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Json(const HelpDocument& help) {
    std::string out = "{\"title\": " + Quoted(help.title) + ", \"topics\": [";
    const char* topicSeparator = "\n";
    for (const HelpTopic& topic : help.topics) {
        out += topicSeparator;
        out += "{\"title\": " + Quoted(topic.title) + ", \"context\": " + std::to_string(topic.mapNumber) +
               ", \"blocks\": [";
        const char* blockSeparator = "\n  ";
        for (const HelpBlock& block : topic.blocks) {
            const bool fixed = block.kind != HelpBlock::Kind::Paragraph;
            const std::string text = block.kind == HelpBlock::Kind::Example ? ExampleLine(block.example) : block.text;
            out += blockSeparator;
            out += "{\"fixed\": " + std::string(fixed ? "true" : "false") + ", \"text\": " + Quoted(text) + "}";
            blockSeparator = ",\n  ";
        }
        out += "]}";
        topicSeparator = ",\n";
    }
    return out + "\n]}\n";
}
}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const auto help = LoadHelpArgument(argc, argv, 2, "make_page_help SOURCE.txt OUTPUT.json", status);
    if (!help) return status;
    std::ofstream out(argv[2], std::ios::binary);
    out << Json(*help);
    return out ? 0 : 1;
}
