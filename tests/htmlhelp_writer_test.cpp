// The sources of the compiled HTML help, written from a small help document.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "htmlhelp_writer.h"

namespace {
HelpDocument Parsed(const std::string& source) {
    std::string error;
    const auto document = ParseHelp(source, error);
    EXPECT_TRUE(document) << error;
    return document.value_or(HelpDocument{});
}

const char* const Source =
    "title: Small <Help>\n"
    "topic: Logic & more\n"
    "context: operators 1\n"
    "Join a & b, or a <=> b.\n"
    "\n"
    "| Operator  Keyword  Aliases     Meaning\n"
    "| &         AND                  and\n"
    "| =         EQUALS   <=>  <==>   equivalence\n"
    "\n"
    "For example:\n"
    "\n"
    "example: a and b yields F F F T\n"
    "example: !!a yields F T\n"
    "topic: Keys\n"
    "context: keys 4\n"
    "| F1  this help\n"
    "topic: Unnumbered\n"
    "Text.\n";

std::map<std::string, std::string> Files(const HelpDocument& document) {
    std::map<std::string, std::string> files;
    for (const HelpProjectFile& file : WriteHtmlHelpProject(document, "Small.chm")) files[file.name] = file.text;
    return files;
}

TEST(HtmlHelpWriter, WritesAPagePerTopicWithItsTextEscaped) {
    const auto files = Files(Parsed(Source));
    const std::string& page = files.at("operators.htm");
    EXPECT_NE(page.find("<title>Logic &amp; more</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>Logic &amp; more</h1>"), std::string::npos);
    EXPECT_NE(page.find("<p>Join a &amp; b, or a &lt;=&gt; b.</p>"), std::string::npos);
    // A run of fixed lines is one block, and so is a run of examples.
    EXPECT_NE(page.find("<pre>Operator  Keyword  Aliases     Meaning\n&amp;         AND                  and\n"
                        "=         EQUALS   &lt;=&gt;  &lt;==&gt;   equivalence</pre>"),
              std::string::npos);
    const std::string examples = "<pre>" + ExampleLine({"a and b", "F F F T"}) + "\n" + ExampleLine({"!!a", "F T"}) + "</pre>";
    EXPECT_NE(page.find("<p>For example:</p>\n" + examples), std::string::npos) << page;
    EXPECT_NE(files.at("keys.htm").find("<pre>F1  this help</pre>"), std::string::npos);
    EXPECT_NE(files.at("topic3.htm").find("<p>Text.</p>"), std::string::npos);
}

TEST(HtmlHelpWriter, ProjectMapsEachNumberedTopicAndNamesItsFiles) {
    const std::string project = Files(Parsed(Source)).at("Small.hhp");
    for (const char* line : {"Compiled file=Small.chm\n", "Contents file=Small.hhc\n", "Index file=Small.hhk\n",
                             "Default topic=operators.htm\n", "Title=Small <Help>\n", "Default Window=main\n",
                             "[WINDOWS]\nmain=\"Small <Help>\",\"Small.hhc\",\"Small.hhk\",\"operators.htm\",",
                             "[FILES]\noperators.htm\nkeys.htm\ntopic3.htm\n",
                             "[ALIAS]\nIDH_operators=operators.htm\nIDH_keys=keys.htm\n\n",
                             "[MAP]\n#define IDH_operators 1\n#define IDH_keys 4\n"}) {
        EXPECT_NE(project.find(line), std::string::npos) << line;
    }
}

TEST(HtmlHelpWriter, ReadsTheSpellingsOfTheOperatorsByTheTablesColumns) {
    EXPECT_EQ(OperatorSpellings(Parsed(Source)),
              (std::vector<std::string>{"&", "AND", "=", "EQUALS", "<=>", "<==>"}));
    const std::string index = Files(Parsed(Source)).at("Small.hhk");
    EXPECT_NE(index.find("<param name=\"Name\" value=\"&lt;==&gt;\"><param name=\"Local\" value=\"operators.htm\">"),
              std::string::npos);
    EXPECT_NE(index.find("<param name=\"Name\" value=\"Keys\"><param name=\"Local\" value=\"keys.htm\">"),
              std::string::npos);
}

TEST(HtmlHelpWriter, RefusesAHelpWithoutItsOperatorsTable) {
    const char* const broken[] = {
        "title: T\ntopic: Keys\ncontext: keys 4\nText.\n",                                // no operators topic
        "title: T\ntopic: Ops\ncontext: operators 1\n| & AND and\n",                      // no heading
        "title: T\ntopic: Ops\ncontext: operators 1\n| Operator  Keyword  Aliases  Meaning\n",  // no rows
        "title: T\ntopic: Ops\ncontext: operators 1\n| Operator  Meaning  Keyword  Aliases\n| & and AND\n",
    };
    for (const char* source : broken) {
        EXPECT_THROW(WriteHtmlHelpProject(Parsed(source), "T.chm"), std::runtime_error) << source;
    }
}
}  // namespace
