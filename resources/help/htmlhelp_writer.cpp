#include "htmlhelp_writer.h"

#include <sstream>
#include <stdexcept>

namespace {
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Page(const HelpTopic& topic) {
    std::string body;
    std::string fixed;
    auto endFixed = [&] {
        if (!fixed.empty()) body += "<pre>" + fixed + "</pre>\n";
        fixed.clear();
    };
    for (const HelpBlock& block : topic.blocks) {
        if (block.kind == HelpBlock::Kind::Paragraph) {
            endFixed();
            body += "<p>" + Escaped(block.text) + "</p>\n";
        } else {
            if (!fixed.empty()) fixed += "\n";
            fixed += Escaped(block.kind == HelpBlock::Kind::Fixed ? block.text : ExampleLine(block.example));
        }
    }
    endFixed();
    return "<!DOCTYPE html>\n"
           "<html>\n<head>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
           "<title>" + Escaped(topic.title) + "</title>\n"
           "<style>body { font-family: Segoe UI, Tahoma, sans-serif; font-size: 10pt; }"
           " pre { font-family: Consolas, Courier New, monospace; margin-left: 2em; }</style>\n"
           "</head>\n<body>\n"
           "<h1>" + Escaped(topic.title) + "</h1>\n" + body +
           "</body>\n</html>\n";
}

// An entry of a sitemap (.hhc or .hhk): a name that leads to a page.
std::string SitemapEntry(const std::string& name, const std::string& page) {
    return "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + Escaped(name) +
           "\"><param name=\"Local\" value=\"" + page + "\"></OBJECT>\n";
}

std::string Sitemap(const std::string& entries) {
    return "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<HEAD></HEAD>\n<BODY>\n"
           "<OBJECT type=\"text/site properties\"></OBJECT>\n<UL>\n" + entries + "</UL>\n</BODY>\n</HTML>\n";
}

std::string ContextSymbol(const HelpTopic& topic) { return "IDH_" + topic.context; }

// The help window, named main: its caption, contents, index, first and home
// pages, then (after four empty jump buttons) its properties, three panes with
// the tabs Contents and Index, kept in step with the page shown
// (HHWIN_PROP_TRI_PANE | HHWIN_PROP_AUTO_SYNC), and its buttons: hide, back,
// forward, home, options and print; 800 by 600 pixels, the contents and the
// index 240 wide.
std::string WindowDefinition(const std::string& title, const std::string& project, const std::string& first) {
    return "main=\"" + title + "\",\"" + project + ".hhc\",\"" + project + ".hhk\",\"" + first + "\",\"" + first +
           "\",,,,,0x120,240,0x304e,[80,60,880,660],,,,,,,0\n";
}
}  // namespace

std::string PageName(const HelpDocument& document, std::size_t topic) {
    const std::string& context = document.topics.at(topic).context;
    return (context.empty() ? "topic" + std::to_string(topic + 1) : context) + ".htm";
}

std::vector<std::string> OperatorSpellings(const HelpDocument& document) {
    const HelpTopic* operators = FindTopic(document, "operators");
    if (!operators) throw std::runtime_error("the help has no topic operators");
    // The table's columns start where its heading's words do.
    std::size_t keyword = 0, aliases = 0, meaning = 0;
    std::vector<std::string> spellings;
    bool inTable = false;
    for (const HelpBlock& block : operators->blocks) {
        const bool fixed = block.kind == HelpBlock::Kind::Fixed;
        if (inTable && !fixed) break;  // the table is one run of fixed lines
        if (!fixed) continue;
        const std::string& line = block.text;
        if (!inTable) {
            if (line.rfind("Operator ", 0) != 0) continue;
            keyword = line.find("Keyword");
            aliases = line.find("Aliases");
            meaning = line.find("Meaning");
            if (keyword == std::string::npos || aliases == std::string::npos || meaning == std::string::npos ||
                !(keyword < aliases && aliases < meaning)) {
                throw std::runtime_error("the operators table's heading is not Operator Keyword Aliases Meaning");
            }
            inTable = true;
            continue;
        }
        const std::string padded = line + std::string(meaning, ' ');
        spellings.push_back(Trimmed(padded.substr(0, keyword)));
        spellings.push_back(Trimmed(padded.substr(keyword, aliases - keyword)));
        std::istringstream words(padded.substr(aliases, meaning - aliases));
        for (std::string alias; words >> alias;) spellings.push_back(alias);
    }
    if (spellings.empty()) throw std::runtime_error("the operators topic has no table of operators");
    return spellings;
}

std::vector<HelpProjectFile> WriteHtmlHelpProject(const HelpDocument& document, const std::string& compiledFile) {
    const std::string project = compiledFile.substr(0, compiledFile.rfind('.'));
    std::vector<HelpProjectFile> files;
    std::string contents, index, pages, aliases, map;
    const std::vector<std::string> spellings = OperatorSpellings(document);
    std::size_t operatorsPage = 0;
    for (std::size_t t = 0; t < document.topics.size(); ++t) {
        const HelpTopic& topic = document.topics[t];
        const std::string page = PageName(document, t);
        if (topic.context == "operators") operatorsPage = t;
        files.push_back({page, Page(topic)});
        contents += SitemapEntry(topic.title, page);
        index += SitemapEntry(topic.title, page);
        pages += page + "\n";
        if (topic.mapNumber != 0) {
            aliases += ContextSymbol(topic) + "=" + page + "\n";
            map += "#define " + ContextSymbol(topic) + " " + std::to_string(topic.mapNumber) + "\n";
        }
    }
    for (const std::string& spelling : spellings) index += SitemapEntry(spelling, PageName(document, operatorsPage));

    files.push_back({project + ".hhc", Sitemap(contents)});
    files.push_back({project + ".hhk", Sitemap(index)});
    files.push_back({project + ".hhp",
                     "[OPTIONS]\n"
                     "Compatibility=1.1 or later\n"
                     "Compiled file=" + compiledFile + "\n"
                     "Contents file=" + project + ".hhc\n"
                     "Index file=" + project + ".hhk\n"
                     "Default topic=" + PageName(document, 0) + "\n"
                     "Display compile progress=No\n"
                     "Language=0x409 English (United States)\n"
                     "Title=" + document.title + "\n"
                     "Default Window=main\n"
                     "\n[WINDOWS]\n" + WindowDefinition(document.title, project, PageName(document, 0)) +
                     "\n[FILES]\n" + pages +
                     "\n[ALIAS]\n" + aliases +
                     "\n[MAP]\n" + map});
    return files;
}
