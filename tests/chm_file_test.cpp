// Reads the built Quorvane.chm back with chmls, as a viewer reads it: every
// topic of the help's source is a page with the same title and text, the table
// of contents and the index lead to them, every spelling of an operator that
// the normaliser reads is in the index, and the context map gives each topic
// its number, 1 to the operators topic (what F1 opens).

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/normaliser.h"
#include "help_source.h"
#include "htmlhelp_writer.h"
#include "scratch_folder.h"
#include "shell_command.h"

namespace {
HelpDocument Source() {
    std::string error;
    const auto document = LoadHelp(QUORVANE_HELP_SOURCE, error);
    EXPECT_TRUE(document) << error;
    return document.value_or(HelpDocument{});
}

std::string Unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), character);
    }
    return text;
}

// The blocks of a page as the reader sees them: "p:" and "pre:" and their text.
std::vector<std::string> PageBlocks(const std::string& html) {
    std::vector<std::string> blocks;
    const std::regex block("<(p|pre)>([\\s\\S]*?)</\\1>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), block); it != std::sregex_iterator(); ++it) {
        blocks.push_back((*it)[1].str() + ":" + Unescaped((*it)[2].str()));
    }
    return blocks;
}

// The topic's blocks as the source has them: a paragraph each, and one
// preformatted block for each run of fixed lines and examples.
std::vector<std::string> SourceBlocks(const HelpTopic& topic) {
    std::vector<std::string> blocks;
    bool inRun = false;
    for (const HelpBlock& block : topic.blocks) {
        if (block.kind == HelpBlock::Kind::Paragraph) {
            blocks.push_back("p:" + block.text);
            inRun = false;
            continue;
        }
        const std::string line = block.kind == HelpBlock::Kind::Fixed ? block.text : ExampleLine(block.example);
        if (inRun) {
            blocks.back() += "\n" + line;
        } else {
            blocks.push_back("pre:" + line);
        }
        inRun = true;
    }
    return blocks;
}

std::string Between(const std::string& html, const std::string& open, const std::string& close) {
    const auto start = html.find(open);
    if (start == std::string::npos) return "";
    const auto end = html.find(close, start + open.size());
    return Unescaped(html.substr(start + open.size(), end - start - open.size()));
}

// The entries of a sitemap as chmls writes it back: each object's first name
// and its page.
std::vector<std::pair<std::string, std::string>> SitemapEntries(const std::string& sitemap) {
    std::vector<std::pair<std::string, std::string>> entries;
    const std::regex object("<OBJECT type=\"text/sitemap\">([\\s\\S]*?)</OBJECT>", std::regex::icase);
    const std::regex name("<param name=\"Name\" value=\"([^\"]*)\">", std::regex::icase);
    const std::regex local("<param name=\"Local\" value=\"([^\"]*)\">", std::regex::icase);
    for (auto it = std::sregex_iterator(sitemap.begin(), sitemap.end(), object); it != std::sregex_iterator(); ++it) {
        const std::string body = (*it)[1].str();
        std::smatch n, l;
        if (std::regex_search(body, n, name) && std::regex_search(body, l, local)) {
            entries.emplace_back(Unescaped(n[1].str()), l[1].str());
        }
    }
    return entries;
}

class ChmFile : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        std::filesystem::copy_file(QUORVANE_CHM_FILE, chm());
        const CommandResult pages = Chmls("extractall " + Quote(chm().string()) + " " + Quote((dir_ / "pages").string()));
        ASSERT_EQ(pages.status, 0) << pages.out;
    }

    std::filesystem::path chm() const { return dir_ / "Quorvane.chm"; }

    CommandResult Chmls(const std::string& arguments) const {
        return RunCommand("cd " + Quote(dir_.string()) + " && chmls -p " + arguments + " 2>&1");
    }

    std::string Extracted(const std::string& command) const {
        const std::filesystem::path out = dir_ / (command + ".txt");
        const CommandResult run = Chmls(command + " " + Quote(chm().string()) + " " + Quote(out.string()));
        EXPECT_EQ(run.status, 0) << run.out;
        return ReadFile(out);
    }

    std::string Page(const std::string& name) const { return ReadFile(dir_ / "pages" / name); }

    const HelpDocument document_ = Source();
};

TEST_F(ChmFile, HoldsEveryTopicOfTheSourceAsAPageWithItsTitleAndText) {
    ASSERT_FALSE(document_.topics.empty());
    for (const HelpTopic& topic : document_.topics) {
        const std::string html = Page(topic.context + ".htm");
        ASSERT_FALSE(html.empty()) << topic.context;
        EXPECT_EQ(Between(html, "<title>", "</title>"), topic.title);
        EXPECT_EQ(Between(html, "<h1>", "</h1>"), topic.title);
        EXPECT_EQ(PageBlocks(html), SourceBlocks(topic)) << topic.context;
    }
}

TEST_F(ChmFile, ItsTitleFirstPageAndWindowAreTheHelps) {
    const CommandResult system = Chmls("printsystem " + Quote(chm().string()));
    ASSERT_EQ(system.status, 0) << system.out;
    EXPECT_TRUE(std::regex_search(system.out, std::regex("Title from \\[options\\] *:" + document_.title)))
        << system.out;
    EXPECT_TRUE(std::regex_search(system.out, std::regex("Default topic from \\[options\\] *:operators\\.htm")))
        << system.out;

    // The window that shows the contents and the index beside the page.
    const CommandResult windows = Chmls("printwindows " + Quote(chm().string()));
    ASSERT_EQ(windows.status, 0) << windows.out;
    for (const char* field : {"WindowType +: main ", "navigation pane styles +: 00000120", "Title Bar Text +: Quorvane Help ",
                              "TOC File +: Quorvane.hhc ", "Index File +: Quorvane.hhk ",
                              "Initial position \\(left,top,right,bottom +: 80 60 880 660"}) {
        EXPECT_TRUE(std::regex_search(windows.out, std::regex(field))) << field << "\n" << windows.out;
    }
}

TEST_F(ChmFile, ContentsListTheTopicsInTheirOrder) {
    std::vector<std::pair<std::string, std::string>> expected;
    for (const HelpTopic& topic : document_.topics) expected.emplace_back(topic.title, topic.context + ".htm");
    EXPECT_EQ(SitemapEntries(Extracted("extracttoc")), expected);
}

TEST_F(ChmFile, IndexLeadsEverySpellingOfAnOperatorToTheOperatorsTopic) {
    std::map<std::string, std::string> pageOf;
    for (const auto& [name, page] : SitemapEntries(Extracted("extractindex"))) pageOf[name] = page;

    // Every keyword and alias the normaliser rewrites, and every symbol it
    // rewrites them to; "!!" and the space are no spellings of an operator.
    std::vector<std::string> spellings;
    for (const Rewrite& rewrite : RewriteTable) {
        if (rewrite.replacement.empty()) continue;
        spellings.emplace_back(rewrite.pattern);
        spellings.emplace_back(rewrite.replacement);
    }
    spellings.emplace_back("!");
    ASSERT_GT(spellings.size(), 10u);
    for (const std::string& spelling : spellings) {
        EXPECT_EQ(pageOf[spelling], "operators.htm") << spelling;
    }
    for (const HelpTopic& topic : document_.topics) EXPECT_EQ(pageOf[topic.title], topic.context + ".htm");
}

TEST_F(ChmFile, ContextMapGivesEachTopicItsNumberAndOneTheOperators) {
    const CommandResult run = Chmls("extractalias " + Quote(chm().string()));
    ASSERT_EQ(run.status, 0) << run.out;
    std::map<int, std::string> pageOf;
    const std::string aliases = ReadFile(dir_ / "Quorvane.ali");
    const std::regex entry("helpid(\\d+)=([^\\r\\n]*)");
    for (auto it = std::sregex_iterator(aliases.begin(), aliases.end(), entry); it != std::sregex_iterator(); ++it) {
        pageOf[std::stoi((*it)[1].str())] = (*it)[2].str();
    }
    std::map<int, std::string> expected;
    for (const HelpTopic& topic : document_.topics) {
        if (topic.mapNumber != 0) expected[topic.mapNumber] = "/" + topic.context + ".htm";
    }
    EXPECT_EQ(pageOf, expected);
    EXPECT_EQ(pageOf[1], "/operators.htm");
}
}  // namespace
