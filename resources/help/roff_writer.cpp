#include "roff_writer.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <string_view>

#include "help_layout.h"

namespace {
// Roff's escape character and the characters that roff may turn into
// typographic ones (a hyphen, curly quotes, accents), as the plain characters
// they are.
std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\e"; break;
            case '-': out += "\\-"; break;
            case '\'': out += "\\(aq"; break;
            case '`': out += "\\(ga"; break;
            case '^': out += "\\(ha"; break;
            case '~': out += "\\(ti"; break;
            case '"': out += "\\(dq"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

// A command line or an option's term: the command and the options in bold, the
// placeholders (words in capitals) in italics, the rest as it stands.
std::string Styled(std::string_view text, std::string_view command) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const bool wordStart = at == 0 || !IsWordChar(text[at - 1]);
        std::size_t end = at;
        while (end < text.size() && IsWordChar(text[end])) ++end;
        const std::string_view word = text.substr(at, end - at);
        bool capitals = word.size() >= 2;
        for (const char c : word) capitals = capitals && std::isupper(static_cast<unsigned char>(c));
        if (wordStart && (word == command || (!word.empty() && word[0] == '-'))) {
            out += "\\fB" + Escape(word) + "\\fR";
        } else if (wordStart && capitals) {
            out += "\\fI" + Escape(word) + "\\fR";
        } else {
            end = std::max(end, at + 1);
            out += Escape(text.substr(at, end - at));
        }
        at = end;
    }
    return out;
}

// The page as it is written: sections, and the paragraphs inside them.
class Page {
public:
    void Line(const std::string& line) { text_ += line + "\n"; }

    // A line of text: a dot at its start would make it a request.
    void TextLine(const std::string& escaped) { Line(escaped.starts_with('.') ? "\\&" + escaped : escaped); }

    void Section(const std::string& macro, const std::string& title) {
        Line(macro + " \"" + Escape(title) + "\"");
        empty_ = true;
    }

    void Paragraph(const std::string& text) {
        NewParagraph();
        RunningText(text);
    }

    void Preformatted(const std::vector<std::string>& lines) {
        NewParagraph();
        Line(".RS 2");
        Line(".nf");
        for (const std::string& line : lines) TextLine(Escape(line));
        Line(".fi");
        Line(".RE");
    }

    void Definitions(const std::vector<Definition>& list, std::string_view command) {
        for (const Definition& definition : list) {
            Line(".TP");
            TextLine(Styled(definition.term, command));
            RunningText(definition.text);
            if (definition.fixed.empty()) continue;
            Line(".nf");
            for (const std::string& line : definition.fixed) TextLine(Escape(line));
            Line(".fi");
        }
        empty_ = false;
    }

    // A group's lines: definitions where they read as such, else as they stand.
    void Group(const FixedGroup& group, std::string_view command) {
        const auto list = group.heading.empty() ? std::nullopt : ReadDefinitions(group.lines);
        if (list) {
            Definitions(*list, command);
        } else {
            Preformatted(group.lines);
        }
    }

    const std::string& Text() const { return text_; }

private:
    // Text that roff fills: a sentence on a line of its own, long ones wrapped
    // at 80 bytes. A line ending in a period that ends no sentence gets \& so
    // that roff does not take it for one.
    void RunningText(const std::string& text) {
        std::istringstream words(text);
        std::vector<std::string> list;
        for (std::string word; words >> word;) list.push_back(Escape(word));
        std::string line;
        for (std::size_t i = 0; i < list.size(); ++i) {
            line += (line.empty() ? "" : " ") + list[i];
            const bool last = i + 1 == list.size();
            const bool sentenceEnds =
                line.ends_with('.') && (last || std::isupper(static_cast<unsigned char>(list[i + 1][0])));
            if (last || sentenceEnds || line.size() + 1 + list[i + 1].size() > 80) {
                const bool falsePeriod = !sentenceEnds && (line.ends_with('.') || line.ends_with('!') ||
                                                           line.ends_with('?'));
                TextLine(falsePeriod ? line + "\\&" : line);
                line.clear();
            }
        }
    }

    // A paragraph break, except at the start of a section, where it is implied.
    void NewParagraph() {
        if (!empty_) Line(".PP");
        empty_ = false;
    }

    std::string text_;
    bool empty_ = true;
};
}  // namespace

std::string RenderManPage(const ManPageHeader& header, const HelpTopic& command,
                          const std::vector<const HelpTopic*>& more) {
    Page page;
    page.Line(".TH \"" + Escape(Upper(header.command)) + "\" 1 \"" + header.date + "\" \"" +
              Escape(header.source) + "\" \"User Commands\"");
    page.Section(".SH", "NAME");
    page.TextLine(Escape(header.command) + " \\- " + Escape(header.summary));

    const std::vector<TopicPart> parts = ReadParts(command);
    page.Section(".SH", "SYNOPSIS");
    std::vector<std::string> usage = {header.command};
    for (const TopicPart& part : parts) {
        if (part.kind == TopicPart::Kind::Fixed && part.group.heading == "Usage") usage = part.group.lines;
    }
    page.Line(".nf");
    for (const std::string& line : usage) page.TextLine(Styled(line, header.command));
    page.Line(".fi");

    page.Section(".SH", "DESCRIPTION");
    for (const TopicPart& part : parts) {
        if (part.kind == TopicPart::Kind::Paragraph) {
            page.Paragraph(part.paragraph);
        } else if (part.group.heading.empty()) {
            page.Preformatted(part.group.lines);
        }
    }
    for (const TopicPart& part : parts) {
        if (part.kind != TopicPart::Kind::Fixed || part.group.heading.empty() || part.group.heading == "Usage") {
            continue;
        }
        page.Section(".SH", Upper(part.group.heading));
        page.Group(part.group, header.command);
    }

    for (const HelpTopic* topic : more) {
        page.Section(".SH", Upper(topic->title));
        for (const TopicPart& part : ReadParts(*topic)) {
            if (part.kind == TopicPart::Kind::Paragraph) {
                page.Paragraph(part.paragraph);
                continue;
            }
            if (!part.group.heading.empty()) page.Section(".SS", part.group.heading);
            page.Group(part.group, header.command);
        }
    }
    return page.Text();
}
