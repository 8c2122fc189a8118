// Runs quorvane-cli as a process and checks what it prints, writes and returns.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "help_source.h"
#include "scratch_folder.h"
#include "version.h"

namespace {
namespace fs = std::filesystem;

// What one run left behind. out and err hold the two streams as written, so tests can compare them
// byte by byte. status is the exit status, or -1 when there was none, which matches no status a
// test expects.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Wraps arg in single quotes, inside which the shell takes every byte literally except the closing
// quote itself. A quote in arg therefore closes the string, adds an escaped quote and opens the
// string again: it's becomes 'it'\''s'. An empty arg becomes '' and still reaches the program as a
// word, which the tests of empty words need.
std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The fixture of these tests. Runs made with Start work inside dir_, so a relative name among the
// arguments, such as table.txt, is the same file as dir_ / "table.txt" in the checks.
class Cli : public ScratchFolder {
protected:
    // Runs the program through the shell and waits for it to end. The cd comes first, so in, out
    // and err are files of dir_; each call overwrites them, so a test must not use those names for
    // its own files. input is written even when empty: a program that reads standard input then
    // meets its end at once and does not wait on the test's own input.
    Outcome Start(const std::vector<std::string>& args, const std::string& input = "") {
        WriteFile(dir_ / "in", input);
        std::string command = "cd " + Quote(dir_.string()) + " && " + Quote(QUORVANE_CLI);
        for (const auto& arg : args) command += " " + Quote(arg);
        command += " <in >out 2>err";
        const int status = std::system(command.c_str());
        // WEXITSTATUS has a meaning only when WIFEXITED holds. That is asked of the shell: when
        // the program under it dies of a signal, the shell itself usually exits with 128 plus the
        // signal's number, so a crash shows as a large status and not as -1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir_ / "out"),
                ReadFile(dir_ / "err")};
    }

};

// The first variable changes fastest, so the second row is T F and the third F T. Letters typed in
// lower case are printed as capitals. On standard output each row, the last one too, ends in a
// single LF; a file written with -o differs (see WritesTheSavedBytesToAFile).
const std::string AandB = "A B Result\nF F F\nT F F\nF T F\nT T T\n";

TEST_F(Cli, PrintsTheTableWithLfLineEnds) {
    // The same expression given in each way the program takes one: as words, as one argument,
    // after --, and on standard input, either with no argument or with -. input matters only in
    // those last two; the other rows leave it empty.
    const struct {
        std::vector<std::string> args;
        std::string input;
    } cases[] = {
        {{"a", "and", "b"}, ""},          // words joined by single spaces
        {{"a and b"}, ""},
        {{"--", "a and b"}, ""},
        {{}, "a and b\n"},                 // one final line break dropped
        {{}, "a and b\r\n"},
        {{}, "a and b"},
        {{"-"}, "a and b\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Start(c.args, c.input);
        EXPECT_EQ(run.status, 0) << c.input;
        EXPECT_EQ(run.out, AandB) << c.input;
        EXPECT_EQ(run.err, "") << c.input;
    }
}

TEST_F(Cli, WritesTheSavedBytesToAFile) {
    // Names up to the longest a folder takes, whatever the new file's suffix adds.
    for (const std::string& name : {std::string("table.txt"), std::string(250, 'n'), std::string(255, 'n')}) {
        // Linux file systems commonly allow 255 bytes in a name. The name of 250 leaves room for
        // five more and that of 255 for none, so a temporary file named by simply adding a suffix
        // to the target's name could not be created for them.
        const Outcome run = Start({"-o", name, "a", "and", "b"});
        EXPECT_EQ(run.status, 0) << name.size() << ": " << run.err;
        EXPECT_EQ(run.out, "") << name.size();
        // A file gets CR LF between the rows and nothing after the last one, unlike the LF after
        // each row on standard output. Comparing the whole content also shows a missing or doubled
        // line end.
        EXPECT_EQ(ReadFile(dir_ / name), "A B Result\r\nF F F\r\nT F F\r\nF T F\r\nT T T") << name.size();
    }
}

TEST_F(Cli, RejectsTextsWithTheProgramsMessageAndTouchesNoFile) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"a&", "All binary operators must have a right operand."},
        {"a%b", "Invalid character: %"},
        {"(a", "All brackets must be closed."},
        {"a b", "All variables must be seperated by an operator."},
    };
    // Each text is run three times: to standard output, over a file that exists, and to a name
    // that does not. All three must end with 1, the status of a rejected expression, as opposed to
    // 2 for bad usage.
    for (const auto& c : cases) {
        const Outcome run = Start({c.text});
        EXPECT_EQ(run.status, 1) << c.text;
        EXPECT_EQ(run.out, "") << c.text;
        EXPECT_EQ(run.err, "quorvane-cli: " + c.message + "\n") << c.text;

        // The old content is put back for each text, so one case cannot affect the next. Opening
        // the output before the expression is accepted would empty kept.txt or leave an empty
        // new.txt behind, and the checks below would fail.
        WriteFile(dir_ / "kept.txt", "old");
        EXPECT_EQ(Start({"-o", "kept.txt", c.text}).status, 1) << c.text;
        EXPECT_EQ(ReadFile(dir_ / "kept.txt"), "old") << c.text;
        EXPECT_EQ(Start({"-o", "new.txt", c.text}).status, 1) << c.text;
        EXPECT_FALSE(fs::exists(dir_ / "new.txt")) << c.text;
    }
}

// Where the message is: marked under the expression on a terminal, given as
// byte offsets with --error-format json, and never shown through a pipe
// without it (above), so scripts read the same line as ever.
TEST_F(Cli, ShowsWhereAnErrorIsOnATerminalOrAsJson) {
    // Offsets count bytes from 0 in the words joined by single spaces, with end one past the last
    // byte. In "a <=> (b c)" the bracket is byte 6, so "b c" runs from 7 to 10. On the terminal
    // the text is indented by two, which puts the mark after 2 + 7 = 9 blanks: ^ for one byte, ~
    // for each of several. A tab is shown as \t, yet still counts as one byte in the offsets.
    const struct {
        std::vector<std::string> args;
        // This is the whole of standard error and is compared exactly, while marked needs only to
        // occur somewhere in what the terminal received. A second line names the expression at
        // fault when the run has more than one.
        std::string json;
        std::string marked;  // what a terminal shows, lines ending in CR LF
    } cases[] = {
        {{"a and (b or c"},
         R"({"message": "All brackets must be closed.", "start": 6, "end": 7})" "\n",
         "  a and (b or c\r\n        ^\r\nquorvane-cli: All brackets must be closed.\r\n"},
        {{"a", "<=>", "(b c)"},
         R"({"message": "All variables must be seperated by an operator.", "start": 7, "end": 10})" "\n",
         "  a <=> (b c)\r\n         ~~~\r\n"},
        {{"x\ty @"}, R"({"message": "Invalid character: \\t", "start": 1, "end": 2})" "\n",
         "  x\\ty @\r\n   ^\r\nquorvane-cli: Invalid character: \\t\r\n"},
        {{"--sop", "not"},
         R"({"message": "Not must be followed by an expression.", "start": 0, "end": 3})" "\n", "  not\r\n  ~~~\r\n"},
        {{"--equivalent", "a implies", "a"},
         R"({"message": "All binary operators must have a right operand.", "start": 2, "end": 9})" "\n"
         "quorvane-cli: (the expression given to --equivalent)\n",
         "  a implies\r\n    ~~~~~~~\r\n"},
        {{"-e", "a", "-e", "\"b\""},
         R"({"message": "Invalid character: \"", "start": 0, "end": 1})" "\n"
         "quorvane-cli: (expression 2 given to -e)\n",
         "  \"b\"\r\n  ^\r\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> json = {"--error-format", "json"};
        json.insert(json.end(), c.args.begin(), c.args.end());
        const Outcome run = Start(json);
        EXPECT_EQ(run.status, 1) << c.args[0];
        EXPECT_EQ(run.err, c.json) << c.args[0];

        // Quoted twice on purpose: each argument for the shell that script starts, then the whole
        // line for the shell that starts script. With a single level, the blanks and brackets of
        // the expressions would be read by the inner shell.
        std::string line = Quote(QUORVANE_CLI);
        for (const auto& arg : c.args) line += " " + Quote(arg);
        // script runs the command on a pseudo-terminal, which is what makes the program's standard
        // error a terminal; the terminal also turns LF into CR LF. -e passes on the command's exit
        // status, -q leaves out script's own messages and -f flushes as it goes. The inner >out
        // keeps results apart, so the file terminal holds what went to standard error.
        const std::string command = "cd " + Quote(dir_.string()) + " && script -qfec " + Quote(line + " >out") +
                                    " /dev/null >terminal </dev/null";
        EXPECT_NE(std::system(command.c_str()), 0);
        const std::string terminal = ReadFile(dir_ / "terminal");
        EXPECT_NE(terminal.find(c.marked), std::string::npos) << terminal;
    }
    // The expression is valid here, so the 2 can only come from the unknown format name.
    EXPECT_EQ(Start({"--error-format", "xml", "a"}).status, 2);
}

// A text without a variable has no table, and the run succeeds in silence without creating the
// file. This holds for "!" too when a table is asked for, whereas --pos rejects the same text with
// status 1 (see AnswersRejectTextsAsTheTableDoes).
TEST_F(Cli, WritesNothingForATextWithoutVariables) {
    for (const std::string text : {"T&F", "!", "()", " "}) {
        const Outcome run = Start({"-o", "none.txt", text});
        EXPECT_EQ(run.status, 0) << text;
        EXPECT_EQ(run.out + run.err, "") << text;
        EXPECT_FALSE(fs::exists(dir_ / "none.txt")) << text;
    }
}

TEST_F(Cli, RefusesBadUsageAndInputWithStatusTwo) {
    // Faults in the options, the output path and the length or bytes of the input, all of which
    // end with 2. The line break after the 1001 letters is dropped before counting, so that text
    // is one byte too long by itself. The last input gives its length because a plain literal
    // would end at the NUL and leave a valid "a"; a NUL can only come by standard input, since
    // arguments end at one.
    const struct {
        std::vector<std::string> args;
        std::string input;
    } cases[] = {
        {{"-x", "a"}, ""},
        {{"--outpt", "a"}, ""},
        {{"-o"}, ""},
        {{"-o", "one.txt", "-o", "two.txt", "a"}, ""},
        {{"-o", "missing-folder/table.txt", "a"}, ""},
        {{std::string(1001, 'a')}, ""},
        {{}, std::string(1001, 'a') + "\n"},
        {{}, std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        const Outcome run = Start(c.args, c.input);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "") << run.err;
        // rfind with position 0 looks at the start of the text only, so this asks whether the
        // message begins with the program's name. Together with the count below it demands one
        // line with one line break.
        EXPECT_EQ(run.err.rfind("quorvane-cli: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(Start({std::string(1000, 'a')}).status, 1);  // 1000 is allowed: then "aa...a" fails
}

TEST_F(Cli, JoinsEveryWordAndCountsBytes) {
    // The length is that of the joined text, with one space between neighbouring words even when a
    // word is empty. Three words add two spaces: 998 + 0 + 1 letters and blanks make 1001 bytes
    // and are refused, 997 + 0 + 1 make 1000 and pass. The two-byte letter in the last row is
    // reported by its first byte.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        // Empty words count like any other: "  a" and "a  " are the table of a.
        {{"", "", "a"}, 0, ""},
        {{"a", "", ""}, 0, ""},
        {{std::string(998, ' '), "", "a"}, 2,  // 998 + 2 spaces + 1: too long
         "quorvane-cli: the expression is longer than 1000 bytes\n"},
        {{std::string(997, ' '), "", "a"}, 0, ""},  // exactly 1000 bytes
        {{"", "", std::string(998, ' ') + "a"}, 2,   // leading empty words count too
         "quorvane-cli: the expression is longer than 1000 bytes\n"},
        {{"\xc3\xa9"}, 1, "quorvane-cli: Invalid character: \\xc3\n"},  // bytes, not characters
    };
    for (const auto& c : cases) {
        const Outcome run = Start(c.args);
        // The failure label is the size of the first word, because the words themselves are blank
        // or hundreds of bytes long.
        EXPECT_EQ(run.status, c.status) << c.args.front().size();
        EXPECT_EQ(run.err, c.err) << c.args.front().size();
        if (c.status == 0) {
            EXPECT_EQ(run.out, "A Result\nF F\nT T\n");
        }
    }
}

TEST_F(Cli, ShowsAnOffendingCharacterOnOneLine) {
    // LF, CR and tab are shown by their usual escapes, other control bytes and those from 0x7f up
    // as \x and two hex digits, and a backslash as itself. Without this a line feed would split
    // the message and an escape sequence would act on the terminal. The literal "a\xff" "b" is in
    // two parts because b is a hex digit and would be taken into the escape.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"a\nb", "\\n"}, {"a\rb", "\\r"}, {"a\tb", "\\t"}, {"a\x1b[2Jb", "\\x1b"},
        {"a\x7f", "\\x7f"}, {"a\xff" "b", "\\xff"}, {"a\x01", "\\x01"}, {"a\\b", "\\"},
    };
    for (const auto& c : cases) {
        const Outcome run = Start({c.text});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "quorvane-cli: Invalid character: " + c.shown + "\n") << c.shown;
    }
}

TEST_F(Cli, SaysItsVersionAndReportsAHelpItCannotWrite) {
    EXPECT_EQ(Start({"--version"}).out, "quorvane-cli " QUORVANE_VERSION "\n");
    for (const char* option : {"--help", "--version"}) {
        // Writing to /dev/full fails with "no space left", so the program must notice the failed
        // write, which with buffered output may come up only at the flush, and not exit with 0. No
        // cd is made here, hence the full path for err.
        const int status = std::system(
            (Quote(QUORVANE_CLI) + " " + option + " >/dev/full 2>" + Quote((dir_ / "err").string())).c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << option;
        EXPECT_EQ(ReadFile(dir_ / "err"),
                  "quorvane-cli: cannot write to standard output: No space left on device\n")
            << option;
    }
}

TEST_F(Cli, RunsEveryExampleOfItsHelp) {
    std::string error;
    // The examples come from the help's source and not from the printed text, since the parsed
    // form tells fixed lines from prose and says which topic belongs to the command line.
    const auto help = ParseHelp(ReadFile(QUORVANE_HELP_SOURCE), error);
    ASSERT_TRUE(help) << error;
    const std::string folder = fs::path(QUORVANE_CLI).parent_path().string();
    int examples = 0;
    for (const HelpTopic& topic : help->topics) {
        if (topic.context != "cli") continue;
        for (const HelpBlock& block : topic.blocks) {
            // The position is npos for an empty or blank block. The test below skips such a block
            // before substr is called, which would throw for npos.
            const std::size_t at = block.text.find_first_not_of(' ');
            if (block.kind != HelpBlock::Kind::Fixed || at == std::string::npos) continue;
            const std::string line = block.text.substr(at);
            // What is left after this are commands a reader could type. Usage lines and lines with
            // [OPTION] name the program too, but are patterns and would not run.
            if (line.find("quorvane-cli") == std::string::npos || line.starts_with("Usage:") ||
                line.find("[OPTION]") != std::string::npos) {
                continue;
            }
            ++examples;
            // The line is not quoted, so its own quotes, pipes and redirections work as they would
            // for a reader. The program's folder goes first in PATH, so that the bare name
            // quorvane-cli finds the program under test; "$PATH" is outside the single quotes and
            // is expanded by the shell. The examples share dir_, so one may use a file that an
            // earlier one wrote.
            const std::string command = "cd " + Quote(dir_.string()) + " && PATH=" + Quote(folder) +
                                        ":\"$PATH\" && " + line + " >out 2>err";
            EXPECT_EQ(std::system(command.c_str()), 0) << line << ": " << ReadFile(dir_ / "err");
            // An example with -o table.txt prints nothing, so the file counts as its output as
            // well.
            EXPECT_NE(ReadFile(dir_ / "out") + ReadFile(dir_ / "table.txt"), "") << line;
        }
    }
    // Without a lower bound the test would pass when the filters above let nothing through.
    EXPECT_GE(examples, 10);  // the options' examples and the closing ones
}

// The Result column of the table printed for expression: "F T T F".
std::string Results(const std::string& table) {
    std::string results;
    std::size_t at = table.find('\n');  // after the header
    // at stands on the line break before the next row. The loop ends when that break is the last
    // byte, so the final LF does not count as an empty row, and a text without any line break,
    // such as the empty output of a failed run, gives "".
    while (at != std::string::npos && at + 1 < table.size()) {
        const std::size_t end = table.find('\n', at + 1);
        // When the last row has no line break, end is npos; the length is then larger than what
        // remains and substr cuts it to the end of the text.
        const std::string line = table.substr(at + 1, end - at - 1);
        // Only the last character of a row is taken, which is the whole result in a table with one
        // output and one-character symbols. For "a xor b" the rows F F F, T F T, F T T and T T F
        // give "F T T F".
        results += (results.empty() ? "" : " ") + line.substr(line.size() - 1);
        at = end;
    }
    return results;
}

// What --help says of the language, done: every spelling in its operators
// table gives its meaning's table, and every example the table shown beside it.
TEST_F(Cli, ReadsTheLanguageAsItsHelpSays) {
    const std::string help = Start({"--help"}).out;
    const std::size_t header = help.find("  Operator  Keyword  Aliases     Meaning\n");
    ASSERT_NE(header, std::string::npos);
    // The header line alone, so that the positions found in it are column offsets. Each row is cut
    // at the same offsets, which means the help must keep its columns aligned under these
    // headings.
    const std::string head = help.substr(header, help.find('\n', header) - header);
    const std::size_t keyword = head.find("Keyword"), meaning = head.find("Meaning");
    // The results for a alone in the case of "not", hence two values, and for a and b otherwise.
    // For "implies" only the second row, A=T B=F, is false, which gives "T F T T".
    const struct {
        std::string meaning, results;  // over A then B, in the window's order
    } meanings[] = {{"not", "T F"}, {"and", "F F F T"}, {"or", "F T T T"}, {"exclusive or", "F T T F"},
                    {"implies", "T F T T"}, {"equivalence", "T F F T"}};
    std::size_t rows = 0;
    // at is the start of a row, and the empty line after the table ends the loop, since there the
    // first character is already the line break.
    for (std::size_t at = help.find('\n', header) + 1; help[at] != '\n'; at = help.find('\n', at) + 1, ++rows) {
        const std::string row = help.substr(at, help.find('\n', at) - at);
        // Splits one slice of the row into words, however many blanks stand between them. The
        // blank added at the end closes the last word; exchange hands over the word and leaves an
        // empty one for the next.
        const auto words = [&](std::size_t from, std::size_t to) {
            std::vector<std::string> found;
            std::string word;
            for (const char c : row.substr(from, to - from) + " ") {
                if (c != ' ') word += c;
                else if (!word.empty()) found.push_back(std::exchange(word, ""));
            }
            return found;
        };
        const std::string meant = row.substr(meaning);
        const auto known = std::find_if(std::begin(meanings), std::end(meanings),
                                        [&](const auto& m) { return m.meaning == meant; });
        // An assertion and not an expectation, because known is dereferenced below. It also makes
        // a meaning that is new in the help fail here until its results are added above.
        ASSERT_NE(known, std::end(meanings)) << row;
        // The first column and then the keyword with its aliases: everything left of the meaning
        // is a spelling to try.
        std::vector<std::string> spellings = words(0, keyword);
        for (const std::string& word : words(keyword, meaning)) spellings.push_back(word);
        for (const std::string& spelling : spellings) {
            const std::string text = meant == "not" ? spelling + " a" : "a " + spelling + " b";
            EXPECT_EQ(Results(Start({text}).out), known->results) << text;
        }
    }
    // Catches a row dropped from the help, which the loop alone would not notice.
    EXPECT_EQ(rows, std::size(meanings));

    // The examples: an expression, two spaces or more, then its results.
    std::size_t examples = 0;
    // Looks at each help line indented by two blanks or more. Stepping at by one moves past the
    // break just found, so the same line is not found again.
    for (std::size_t at = 0; (at = help.find("\n  ", at)) != std::string::npos; ++at) {
        const std::string line = help.substr(at + 3, help.find('\n', at + 1) - at - 3);
        const std::size_t gap = line.find("   ");
        // Keeps a line as an example when nothing but T, F and blanks follows its first run of
        // three blanks. Option descriptions and rows of the operators table contain other letters
        // there and are passed over.
        if (gap == std::string::npos || line.find_first_not_of("TF ", gap) != std::string::npos) continue;
        const std::string expression = line.substr(0, gap);
        const std::string shown = line.substr(line.find_first_not_of(' ', gap));
        EXPECT_EQ(Results(Start({expression}).out), shown) << expression;
        ++examples;
    }
    EXPECT_GE(examples, 7u);  // those of the operators topic at least
}

// The default reads the window's words alone, byte for byte as before;
// --notation common reads the usual notations in every expression of a run.
TEST_F(Cli, ReadsCommonNotationsOnlyWhenAsked) {
    // Pairs of command lines that must print the same bytes, the first in common notation and the
    // second in the program's own words. They cover the table, CSV, a minimised form, a
    // comparison, several expressions and the steps, because the notation must reach each
    // expression of a run, the one given to --equivalent included.
    const struct {
        std::vector<std::string> common;
        std::vector<std::string> ownWords;
    } same[] = {
        {{"--notation", "common", "--", "~(a + b) -> 0"}, {"--", "not (a or b) implies F"}},
        {{"--notation=common", "--format", "csv", "--", "a <-> b * 1"}, {"--format", "csv", "--", "a = b & T"}},
        {{"--notation", "common", "--sop", "--", "a && b || ~c"}, {"--sop", "--", "a & b | !c"}},
        {{"--notation", "common", "--equivalent", "~a + b", "--", "a -> b"}, {"--equivalent", "!a | b", "--", "a > b"}},
        {{"--notation", "common", "-e", "a * b", "-e", "a + b"}, {"-e", "a & b", "-e", "a | b"}},
        {{"--notation", "quorvane", "--", "a and b"}, {"--", "a and b"}},
        // The steps are headed by the expression as read.
        {{"--notation", "common", "--steps", "--", "p -> q && r"}, {"--steps", "--", "p > q & r"}},
    };
    for (const auto& c : same) {
        const Outcome common = Start(c.common);
        const Outcome own = Start(c.ownWords);
        // The run in the program's own words must succeed first. Otherwise two failing runs with
        // equal, empty output would pass for a match.
        EXPECT_EQ(own.status, 0) << c.ownWords.back();
        EXPECT_EQ(common.status, own.status) << c.common.back();
        EXPECT_EQ(common.out, own.out) << c.common.back();
        EXPECT_EQ(common.err, "") << c.common.back();
    }
    // Without the option, the - of -> is an invalid character and the expression is rejected with
    // 1. An unknown notation name is bad usage and ends with 2.
    const Outcome refused = Start({"--", "a -> b"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "quorvane-cli: Invalid character: -\n");
    EXPECT_EQ(Start({"--notation", "textbook", "a"}).status, 2);

    // A message's place is the typed text's, not the translation's.
    const struct {
        // In "a -> (b" the bracket is byte 5; counted in "a > (b", the same expression in the
        // program's own words, it would be 4. The arrow of the last case takes three bytes in
        // UTF-8, so the bracket after "p", a blank, the arrow and a blank is byte 1 + 1 + 3 + 1 =
        // 6.
        std::vector<std::string> args;
        std::string err;
    } placed[] = {
        {{"--", "a -> (b"}, "{\"message\": \"All brackets must be closed.\", \"start\": 5, \"end\": 6}\n"},
        {{"--sop", "--", "x && (y ->)"},
         "{\"message\": \"All binary operators must have a right operand.\", \"start\": 8, \"end\": 10}\n"},
        {{"-e", "a", "-e", "p \u2192 (q"},
         "{\"message\": \"All brackets must be closed.\", \"start\": 6, \"end\": 7}\n"
         "quorvane-cli: (expression 2 given to -e)\n"},
    };
    for (const auto& c : placed) {
        std::vector<std::string> args{"--notation", "common", "--error-format", "json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = Start(args);
        EXPECT_EQ(run.status, 1) << c.args.back();
        EXPECT_EQ(run.err, c.err) << c.args.back();
    }
}

TEST_F(Cli, AnswersQuestionsAboutTheExpression) {
    // "a implies b implies c" groups from the left, so it is a&!b | c: true on the four rows with
    // C=T and on A=T B=F C=F, which makes 5 of 8. A difference gives the main expression's value
    // first: for "a > b" compared with b, the row A=F B=F reads T against F. The row reported is
    // the first in table order, so --true-first and --order change which one it is.
    const struct {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;
    } cases[] = {
        {{"--summary", "a", "implies", "b", "implies", "c"}, "", 0,
         "variables: A B C\nrows: 8\ntrue: 5\nfalse: 3\nkind: contingent\n"
         "first true: A=T B=F C=F\nfirst false: A=F B=F C=F\n"},
        {{"--summary", "--", "a | !a"}, "", 0, "variables: A\nrows: 2\ntrue: 2\nfalse: 0\nkind: tautology\nfirst true: A=F\n"},
        {{"--summary"}, "T & F\n", 0, "variables:\nrows: 1\ntrue: 0\nfalse: 1\nkind: contradiction\nfirst false:\n"},
        {{"--equivalent", "!a | b", "a implies b"}, "", 0, "equivalent\n"},
        {{"--equivalent", "b", "a > b"}, "", 4, "not equivalent\nA=F B=F: T against F\n"},
        {{"--equivalent", "a & c", "-"}, "a\n", 4, "not equivalent\nA=T C=F: T against F\n"},
        {{"--equivalent", "T", "F"}, "", 4, "not equivalent\nF against T\n"},
        {{"--sop", "a implies b implies c"}, "", 0, "A&!B | C\n"},
        {{"--pos", "a implies b implies c"}, "", 0, "(A|C) & (!B|C)\n"},
        {{"--sop", "a & !a"}, "", 0, "F\n"},
        {{"--pos", "a | !a"}, "", 0, "T\n"},
        {{"--sop"}, "a xor b\n", 0, "A&!B | !A&B\n"},
        // The first rows follow the table's order.
        {{"--true-first", "--summary", "a implies b"}, "", 0,
         "variables: A B\nrows: 4\ntrue: 3\nfalse: 1\nkind: contingent\nfirst true: A=T B=T\nfirst false: A=T B=F\n"},
        {{"--summary", "--order", "first-slowest", "a & !b | c"}, "", 0,
         "variables: A B C\nrows: 8\ntrue: 5\nfalse: 3\nkind: contingent\n"
         "first true: A=F B=F C=T\nfirst false: A=F B=F C=F\n"},
        {{"--equivalent", "b", "a"}, "", 4, "not equivalent\nA=T B=F: T against F\n"},
        {{"--equivalent", "b", "--true-first", "a"}, "", 4, "not equivalent\nA=F B=T: F against T\n"},
        {{"--order=first-slowest", "--equivalent", "b", "a"}, "", 4, "not equivalent\nA=F B=T: F against T\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Start(c.args, c.input);
        // Status 4 tells "not equivalent" from the failures 1, 2 and 3. It is an answer like the
        // others, so it goes to standard output and standard error stays empty.
        EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.args.back();
        EXPECT_EQ(run.out, c.out) << c.args[0] << " " << c.args.back();
        EXPECT_EQ(run.err, "") << c.args[0] << " " << c.args.back();
    }
}

TEST_F(Cli, AnswersRejectTextsAsTheTableDoes) {
    // With --equivalent there are two expressions, so a second line says which one was rejected.
    // With a single expression the message stands alone, as it does for the table.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--summary", "a&"}, "quorvane-cli: All binary operators must have a right operand.\n"},
        {{"--sop", "a%b"}, "quorvane-cli: Invalid character: %\n"},
        {{"--pos", "!"}, "quorvane-cli: Not must be followed by an expression.\n"},
        {{"--equivalent", "a", "(a"},
         "quorvane-cli: All brackets must be closed.\nquorvane-cli: (the main expression)\n"},
        {{"--equivalent", "a b", "a"},
         "quorvane-cli: All variables must be seperated by an operator.\n"
         "quorvane-cli: (the expression given to --equivalent)\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Start(c.args);
        EXPECT_EQ(run.status, 1) << c.args.back();
        EXPECT_EQ(run.out, "") << c.args.back();
        EXPECT_EQ(run.err, c.err) << c.args.back();
    }
}

TEST_F(Cli, RefusesMixedQuestionsWithStatusTwo) {
    // Two questions at once, a file for an answer that is only printed, and a missing or overlong
    // value. The limit of 1000 bytes holds for the expression given to --equivalent as well.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--sop", "--pos", "a"}, {"--summary", "--equivalent", "a", "b"},
          {"-o", "table.txt", "--summary", "a"}, {"--equivalent"}, {"--equivalent", std::string(1001, 'a'), "a"}}) {
        const Outcome run = Start(args);
        EXPECT_EQ(run.status, 2) << args[0] << " " << args.back();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("quorvane-cli: ", 0), 0u) << run.err;
        EXPECT_FALSE(fs::exists(dir_ / "table.txt"));
    }
}

// Every option counts: one that the run cannot use, or one given a second
// time, is refused rather than ignored.
TEST_F(Cli, RefusesAnOptionTheRunCannotUseOrOneGivenTwice) {
    // The four questions share this message, so giving one of them twice is reported like giving
    // two different ones and not as "given twice".
    const std::string twice = "give only one of --summary, --equivalent, --sop and --pos";
    // reason is the text between the program's name and the pointer to --help, so the whole line
    // is compared. A repeated option is refused even with the same value, and is named by its main
    // spelling: --output counts as -o, and -h as --help. A module name is checked against the
    // language asked for; VHDL ignores case, so Entity is refused as the keyword entity.
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"--summary", "--format", "csv", "a"}, "--format cannot be used with --summary"},
        {{"--format=json", "--sop", "a"}, "--format json cannot be used with --sop (only pla can, with --sop)"},
        {{"--format", "csv", "--pos", "a"}, "--format csv cannot be used with --pos (only pla can, with --sop)"},
        {{"--format", "pla", "--pos", "a"}, "--format pla writes a sum of products: give it with --sop, not --pos"},
        {{"--format", "pla", "--sop", "--syntax", "c", "a"}, "give either --format pla or --syntax, not both"},
        {{"--syntax", "c", "a"}, "--syntax needs --sop or --pos"},
        {{"--syntax", "c", "--summary", "a"}, "--syntax cannot be used with --summary"},
        {{"--sop", "--syntax", "c", "--syntax", "c", "a"}, "option --syntax given twice"},
        {{"--module", "top", "a"}, "--module needs --syntax verilog or vhdl, or --format verilog"},
        {{"--module", "top", "--format", "csv", "a"}, "--module needs --syntax verilog or vhdl, or --format verilog"},
        {{"--module", "top", "--sop", "--syntax", "c", "a"},
         "--module needs --syntax verilog or vhdl, or --format verilog"},
        {{"--module", "2x", "--format", "verilog", "a"},
         "--module takes a Verilog identifier, not '2x' (a letter or _, then letters, digits and _; not a keyword)"},
        {{"--module", "wire", "--sop", "--syntax", "verilog", "a"},
         "--module takes a Verilog identifier, not 'wire' (a letter or _, then letters, digits and _; not a keyword)"},
        {{"--module=top_", "--pos", "--syntax", "vhdl", "a"},
         "--module takes a VHDL identifier, not 'top_' (a letter, then letters, digits and single _ but not last; "
         "not a keyword)"},
        {{"--module", "Entity", "--sop", "--syntax", "vhdl", "a"},
         "--module takes a VHDL identifier, not 'Entity' (a letter, then letters, digits and single _ but not last; "
         "not a keyword)"},
        {{"--only", "true", "--pos", "a"}, "--only cannot be used with --pos"},
        {{"--time-limit", "1", "a"}, "--time-limit needs --sop or --pos"},
        {{"--summary", "--time-limit", "1", "a"}, "--time-limit cannot be used with --summary"},
        {{"--time-limit", "0", "--sop", "a"}, "--time-limit takes a number of seconds above 0 and up to 86400, not '0'"},
        {{"--pos", "--time-limit=1e9", "a"}, "--time-limit takes a number of seconds above 0 and up to 86400, not '1e9'"},
        {{"--pos", "--time-limit", "soon", "a"},
         "--time-limit takes a number of seconds above 0 and up to 86400, not 'soon'"},
        {{"--symbols", "10", "--equivalent", "a", "a"}, "--symbols cannot be used with --equivalent"},
        {{"--summary", "--symbols=TF", "a"}, "--symbols cannot be used with --summary"},
        {{"-o", "table.txt", "--summary", "a"}, "-o cannot be used with --summary"},
        {{"--equivalent=b", "--output=table.txt", "a"}, "-o cannot be used with --equivalent"},
        {{"--order", "first-slowest", "--sop", "a"}, "--order cannot be used with --sop"},
        {{"--pos", "--true-first", "a"}, "--true-first cannot be used with --pos"},
        {{"--format", "csv", "--format", "csv", "a"}, "option --format given twice"},
        {{"--only", "true", "--only=false", "a"}, "option --only given twice"},
        {{"--symbols", "10", "--symbols", "TF", "a"}, "option --symbols given twice"},
        {{"--order", "first-slowest", "--order", "first-fastest", "a"}, "option --order given twice"},
        {{"--true-first", "--true-first", "a"}, "option --true-first given twice"},
        {{"-o", "table.txt", "--output", "table.txt", "a"}, "option -o given twice"},
        {{"-h", "--help"}, "option --help given twice"},
        {{"--version", "--version"}, "option --version given twice"},
        {{"--summary", "--order", "first-slowest", "--order", "first-slowest", "a"}, "option --order given twice"},
        {{"--sop", "--sop", "a"}, twice},
        {{"--equivalent", "a", "--equivalent", "a", "a"}, twice},
        {{"--summary", "--pos", "a"}, twice},
    };
    for (const auto& c : cases) {
        const Outcome run = Start(c.args);
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_EQ(run.out, "") << c.reason;
        EXPECT_EQ(run.err, "quorvane-cli: " + c.reason + " (see quorvane-cli --help)\n");
        EXPECT_FALSE(fs::exists(dir_ / "table.txt")) << c.reason;
    }
}

TEST_F(Cli, CtrlCStopsALongMinimisationAtOnce) {
    // The sum of products of a 25-variable parity has 2^24 terms: seconds of work.
    const std::string parity = "a^b^c^d^e^g^h^i^j^k^l^m^n^o^p^q^r^s^u^v^w^x^y^z^[";
    // Start would not do here: std::system returns only when the run is over, and the test needs
    // the process number to send a signal while it works.
    const pid_t child = fork();
    if (child == 0) {
        // The child replaces itself with the program. It is reached past execl only when that
        // fails, and then leaves with _exit, so that it neither runs the rest of the tests nor
        // flushes output buffers copied from the parent. The list of arguments must end in a null
        // pointer of pointer type.
        std::freopen("/dev/null", "w", stdout);
        execl(QUORVANE_CLI, QUORVANE_CLI, "--sop", parity.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Gives the child time to start the program and get into the search; a signal sent earlier
    // might arrive before the work has begun.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs. If it has already ended, the
    // test stops here, since the signal would then prove nothing and the process number would no
    // longer be its own.
    ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "finished before the interrupt";
    ASSERT_EQ(kill(child, SIGINT), 0);
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The process must die of SIGINT itself. An exit with a status such as 130 would not pass,
    // because a calling shell tells an interrupted command from a finished one by this.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
    // Well under the work left; generous for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(3));
}

// A function of 9 inputs true on about 90% of its rows, whose exact cover
// takes minutes, as a PLA over letters (not F or T, which an expression reads as constants).
std::string DensePla() {
    std::string pla = ".i 9\n.o 1\n.ilb A B C D E G H J K\n.ob Result\n.type fr\n";
    // A fixed start, so each run of the tests gets the same function. The multiplication is meant
    // to wrap at 32 bits, which is the generator's modulus.
    std::uint32_t state = 2;
    for (std::uint32_t row = 0; row < 512; ++row) {
        state = state * 1103515245u + 12345u;
        // Writes the row number as nine bits, the highest first: row 5 is 000000101. k must be
        // signed, since the loop ends when it falls below 0.
        for (int k = 8; k >= 0; --k) pla += static_cast<char>('0' + ((row >> k) & 1));
        // The upper half of the state is used because the low bits of such a generator repeat
        // after few steps. The first state is 2 * 1103515245 + 12345 = 2207042835; its upper half
        // is 33676, whose remainder by 10 is 6, so row 0 gets 1. Only a remainder of 0, about one
        // row in ten, gives 0.
        pla += (state >> 16) % 10 != 0 ? " 1\n" : " 0\n";
    }
    return pla + ".e\n";
}

// Stopped by --time-limit, a run still answers with a cover of the whole
// function, says on standard error that it is not proven minimal, with a
// bound no greater than its terms, and exits 0.
TEST_F(Cli, StopsAtTheTimeLimitWithTheBestCoverFound) {
    WriteFile(dir_ / "dense.pla", DensePla());
    const Outcome run = Start({"--sop", "--time-limit", "0.3", "--from", "dense.pla"});
    EXPECT_EQ(run.status, 0);
    unsigned terms = 0, bound = 0;
    char end = 0;
    // Three conversions must succeed: the two numbers and the character right after them. Checking
    // that character for a line break shows that nothing follows the bound on its line.
    ASSERT_EQ(std::sscanf(run.err.c_str(), "quorvane-cli: not proven minimal: %u terms, bound %u%c", &terms, &bound, &end), 3)
        << run.err;
    EXPECT_EQ(end, '\n');
    EXPECT_LE(bound, terms);
    // Terms are joined by |, so a form has one term more than it has bars: "A&B | C" has one bar
    // and two terms.
    EXPECT_EQ(static_cast<unsigned>(std::count(run.out.begin(), run.out.end(), '|')) + 1, terms);
    ASSERT_FALSE(run.out.empty());
    // Takes off the final line break, so that the form can be given back as an expression. The run
    // below compares it with the file on each row, which shows that stopping early costs terms and
    // never correctness.
    const std::string form = run.out.substr(0, run.out.size() - 1);
    EXPECT_EQ(Start({"--equivalent-from", "dense.pla", form}).status, 0) << form;

    // A search that ends within the limit is proven and says nothing.
    EXPECT_EQ(Start({"--time-limit", "5", "--sop", "a&b | c"}).err, "");
}

// On a terminal a search that runs past a second shows its best cover and
// bound on one line that it rewrites and erases; through a pipe (above) it
// writes nothing but the result.
TEST_F(Cli, ShowsTheSearchOnATerminalOnly) {
    WriteFile(dir_ / "dense.pla", DensePla());
    // The limit of 1.6 seconds lies past the first second, so the progress line is drawn at least
    // once, and the run still ends by itself. As above, the inner >out keeps the result off the
    // terminal.
    const std::string command = "cd " + Quote(dir_.string()) + " && script -qfec " +
                                Quote(Quote(QUORVANE_CLI) + " --sop --time-limit 1.6 --from dense.pla >out") +
                                " /dev/null >terminal </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string terminal = ReadFile(dir_ / "terminal");
    // The carriage return takes the cursor back to the start of the line, so each update writes
    // over the one before. The escape sequence after the text erases to the end of the line, which
    // removes what a longer update left there.
    EXPECT_NE(terminal.find("\rminimising: best so far "), std::string::npos) << terminal;
    EXPECT_NE(terminal.find(" terms; 1 s\x1b[K"), std::string::npos) << terminal;
    // The progress line must be erased before the closing message is written, or the message would
    // stand on top of its remains.
    const std::string erased = "\r\x1b[Kquorvane-cli: not proven minimal: ";
    EXPECT_NE(terminal.find(erased), std::string::npos) << terminal;
    EXPECT_FALSE(ReadFile(dir_ / "out").empty());
}

TEST_F(Cli, AnswersThatOutgrowTheMemorySaySoWithStatusThree) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves a huge range of addresses at the start, and ulimit -v counts
    // reserved addresses, so the program could not even begin.
    GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under a memory limit";
#endif
    // The 2^24 terms of a 25-variable parity need more than 150 MB.
    const std::string command = "ulimit -v 150000 && " + Quote(QUORVANE_CLI) +
                                " --sop 'a^b^c^d^e^g^h^i^j^k^l^m^n^o^p^q^r^s^u^v^w^x^y^z^[' >" +
                                Quote((dir_ / "out").string()) + " 2>" + Quote((dir_ / "err").string());
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // Nothing of the answer may be printed before the memory runs out: a caller gets a whole
    // result or none.
    EXPECT_EQ(ReadFile(dir_ / "out"), "");
    EXPECT_EQ(ReadFile(dir_ / "err"), "quorvane-cli: There is not enough memory available.\n");
}

// Each exit status that --help lists is the one a run of that kind ends
// with (3 has a test of its own, above).
TEST_F(Cli, ExitsAsItsHelpSays) {
    const std::string help = Start({"--help"}).out;
    const std::size_t list = help.find("  Exit status:\n");
    ASSERT_NE(list, std::string::npos);
    // Each case ties a phrase of the help to a run of that kind, so changing a status in the
    // program or in the help alone makes the test fail.
    const struct {
        int status;
        std::string says;  // a phrase of its line
        std::vector<std::string> args;
    } cases[] = {
        {0, "the table was written", {"a", "and", "b"}},
        {0, "the answer was printed", {"--summary", "a"}},
        {0, "--equivalent: equivalent", {"--equivalent", "!a | b", "a > b"}},
        {1, "the expression was rejected", {"a", "&"}},
        {1, "the expression was rejected", {"--sop", "a", "b"}},
        {2, "usage or input/output error", {"--format", "none", "a"}},
        {2, "usage or input/output error", {"--summary", "--only", "true", "a"}},
        {4, "not equivalent", {"--equivalent", "b", "a"}},
    };
    for (const auto& c : cases) {
        // An entry is four blanks, the number and two blanks. Its continued lines start with at
        // least seven blanks and so cannot be taken for an entry. The search starts at the list's
        // heading, which keeps similar text earlier in the help out of it.
        const std::string entry = "    " + std::to_string(c.status) + "  ";
        const std::size_t line = help.find(entry, list);
        ASSERT_NE(line, std::string::npos) << c.status;
        // The entry and its continued lines, indented further.
        std::size_t end = help.find('\n', line);
        while (help.compare(end, 8, "\n       ") == 0) end = help.find('\n', end + 1);
        // The phrase must stand within the entry's own lines; found anywhere in the list, it could
        // belong to another status.
        EXPECT_NE(help.substr(line, end - line).find(c.says), std::string::npos) << c.status << ": " << c.says;
        EXPECT_EQ(Start(c.args).status, c.status) << c.says;
    }
}
}  // namespace

namespace {
// Two outputs with don't-cares, as a PLA file (fd: a row no cube gives is OFF).
const std::string TwoOutputs = ".i 2\n.o 2\n.ilb x y\n.ob f g\n.type fd\n1- 1-\n01 01\n00 -0\n.e\n";
// The cube 1- sets f and leaves g open on both rows with x=T. The row 01 turns g on and gives no 1
// for f, so f is F there, and 00 leaves f open. An open value is printed as -.
const std::string TwoOutputsTable = "x y f g\nF F - F\nT F T -\nF T F T\nT T T -\n";
}  // namespace

// A function from -e, a file or standard input, its table and its answers
// output by output; a don't-care row is never a difference.
TEST_F(Cli, AnswersForAFunction) {
    WriteFile(dir_ / "f.pla", TwoOutputs);
    // f = x | y and g = x&!y: minimised together, f holds g's term.
    WriteFile(dir_ / "shared.pla", ".i 2\n.o 2\n.ilb x y\n.ob f g\n10 11\n01 10\n11 10\n.e\n");
    // same.csv agrees with f.pla wherever that has a value and fills its three don't-cares freely.
    // other.csv differs in one more place, g on x=F y=T, where f.pla says T.
    WriteFile(dir_ / "same.csv", "x,y,f,g\nF,F,F,F\nT,F,T,T\nF,T,F,T\nT,T,T,F\n");
    WriteFile(dir_ / "other.csv", "x,y,f,g\nF,F,F,F\nT,F,T,T\nF,T,F,F\nT,T,T,F\n");
    // --outputs 2 tells which columns of a CSV file are results, the last two here. In the last
    // case X and x are different variables, so four inputs are compared. Where x=F y=F, f is open
    // and cannot differ; the first difference comes with x=T, where f is T while the expression X
    // is F.
    const struct {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;
    } cases[] = {
        {{"-e", "a&b", "--expression=b|!c"}, "", 0,
         "A B C Result1 Result2\nF F F F       T\nT F F F       T\nF T F F       T\nT T F T       T\n"
         "F F T F       F\nT F T F       F\nF T T F       T\nT T T T       T\n"},
        {{"--from", "f.pla"}, "", 0, TwoOutputsTable},
        {{"--from", "-", "--from-format", "pla"}, TwoOutputs, 0, TwoOutputsTable},
        {{"--from", "f.pla", "--only", "false", "--symbols", "10"}, "", 0, "x y f g\n0 0 - 0\n0 1 0 1\n"},
        {{"--from", "f.pla", "--summary"}, "", 0,
         "output: f\nvariables: x y\nrows: 4\ntrue: 2\nfalse: 1\ndon't care: 1\nkind: contingent\n"
         "first true: x=T y=F\nfirst false: x=F y=T\n\n"
         "output: g\nvariables: x y\nrows: 4\ntrue: 1\nfalse: 1\ndon't care: 2\nkind: contingent\n"
         "first true: x=F y=T\nfirst false: x=F y=F\n"},
        {{"--from", "f.pla", "--sop"}, "", 0, "f = x\ng = y\n"},
        {{"--from", "f.pla", "--pos"}, "", 0, "f = x\ng = y\n"},
        {{"--from", "shared.pla", "--sop"}, "", 0, "f = x&!y | y\ng = x&!y\n"},
        {{"--from", "shared.pla", "--pos"}, "", 0, "f = (x|y)\ng = (x|y) & !y\n"},
        {{"-e", "a | !a & b", "--sop"}, "", 0, "A | B\n"},
        {{"--from", "f.pla", "--equivalent-from", "same.csv", "--outputs", "2"}, "", 0, "equivalent\n"},
        {{"--from", "f.pla", "--equivalent-from", "other.csv", "--outputs", "2"}, "", 4,
         "not equivalent\noutput: g\nx=F y=T: T against F\n"},
        // An expression's letters are upper case, a file's names as written.
        {{"--equivalent-from", "f.pla", "-e", "x", "-e", "y"}, "", 4,
         "not equivalent\noutput: Result1\nX=F Y=F x=T y=F: F against T\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Start(c.args, c.input);
        // The second argument labels a failure, so each case needs at least two.
        EXPECT_EQ(run.status, c.status) << c.args[1] << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[1];
        EXPECT_EQ(run.err, "") << c.args[1];
    }
}

// The forms in each language's syntax, for an expression (its one output
// Result) as for a function; quorvane is the default's text.
TEST_F(Cli, WritesTheFormsInTheSyntaxAsked) {
    WriteFile(dir_ / "f.pla", TwoOutputs);
    // The header lists every input, even one the result does not depend on: f(x, y) returns x
    // alone, and a constant still takes A. In C such a parameter is cast to void, which keeps
    // compilers from warning that it is unused. Without --module the hardware description is named
    // quorvane.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--sop", "--syntax", "quorvane", "a & !b | c"}, "A&!B | C\n"},
        {{"--pos", "--syntax=quorvane", "--from", "f.pla"}, "f = x\ng = y\n"},
        {{"--sop", "--syntax", "c", "a & !b | c"},
         "#include <stdbool.h>\n\nstatic inline bool Result(bool A, bool B, bool C) { return (A && !B) || C; }\n"},
        {{"--pos", "--syntax", "c", "a & !a"},
         "#include <stdbool.h>\n\nstatic inline bool Result(bool A) { (void)A; return 0; }\n"},
        {{"--sop", "--syntax", "python", "--from", "f.pla"},
         "def f(x, y):\n    return x\n\n\ndef g(x, y):\n    return y\n"},
        {{"--pos", "--syntax", "python", "a | !a"}, "def Result(A):\n    return True\n"},
        {{"--pos", "--syntax", "verilog", "a & !b | c"},
         "module quorvane (\n    input wire A,\n    input wire B,\n    input wire C,\n    output wire Result\n);\n"
         "    assign Result = (A | C) & (~B | C);\nendmodule\n"},
        {{"--sop", "--syntax", "verilog", "--module", "gates", "--from", "f.pla"},
         "module gates (\n    input wire x,\n    input wire y,\n    output wire f,\n    output wire g\n);\n"
         "    assign f = x;\n    assign g = y;\nendmodule\n"},
        {{"--sop", "--syntax", "vhdl", "--module", "gates", "a & !b | c & b"},
         "library ieee;\nuse ieee.std_logic_1164.all;\n\nentity gates is\n    port (\n        A : in std_logic;\n"
         "        B : in std_logic;\n        C : in std_logic;\n        Result : out std_logic\n    );\n"
         "end entity gates;\n\narchitecture rtl of gates is\nbegin\n    Result <= (A and not B) or (B and C);\n"
         "end architecture rtl;\n"},
        {{"--pos", "--syntax", "latex", "a & !b | c"}, "$(A \\lor C) \\land (\\lnot B \\lor C)$\n"},
        {{"--sop", "--syntax", "latex", "--from", "f.pla"}, "$f = x$\n$g = y$\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Start(c.args);
        // The third argument labels a failure, so each case needs at least three.
        EXPECT_EQ(run.status, 0) << c.args[2] << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[2];
        EXPECT_EQ(run.err, "") << c.args[2];
    }
}

// The minimised cover as a PLA: a product that several outputs hold is one
// line, and the file read back is the function on every row that is not a
// don't-care.
TEST_F(Cli, WritesTheCoverAsAPlaThatReadsBackAsTheFunction) {
    // a&b belongs to both outputs and c to f only. The expected cover has two lines, not three,
    // because 11- 11 serves f and g at once, and .p gives that number of lines.
    WriteFile(dir_ / "shared.pla", ".i 3\n.o 2\n.ilb a b c\n.ob f g\n.type fd\n11- 11\n--1 10\n.e\n");
    const Outcome shared = Start({"--sop", "--format", "pla", "--from", "shared.pla"});
    EXPECT_EQ(shared.status, 0) << shared.err;
    EXPECT_EQ(shared.out, ".i 3\n.o 2\n.ilb a b c\n.ob f g\n.type f\n.p 2\n11- 11\n--1 10\n.e\n");
    EXPECT_EQ(Start({"--sop", "--format=pla", "a & !b | c"}).out,
              ".i 3\n.o 1\n.ilb A B C\n.ob Result\n.type f\n.p 2\n10- 1\n--1 1\n.e\n");

    WriteFile(dir_ / "two.pla", TwoOutputs);
    // Five inputs with brackets and dots in their names, three outputs and don't-cares. const.pla,
    // below, adds an output that is true on each row and one that is true on none, for which no
    // product is needed.
    WriteFile(dir_ / "wide.pla", ".i 5\n.o 3\n.ilb p q[1] r.s t u\n.ob x y z\n.type fd\n"
                                 "1-0-1 1-0\n01--- 011\n--111 -01\n00000 111\n11011 0-1\n1---0 -10\n.e\n");
    WriteFile(dir_ / "const.pla", ".i 2\n.o 3\n.ilb a b\n.ob one zero some\n.type fr\n"
                                  "00 101\n01 100\n10 100\n11 100\n.e\n");
    for (const std::string name : {"shared.pla", "two.pla", "wide.pla", "const.pla"}) {
        const Outcome cover = Start({"--sop", "--format", "pla", "--from", name});
        ASSERT_EQ(cover.status, 0) << name << cover.err;
        EXPECT_NE(cover.out.find("\n.type f\n"), std::string::npos) << cover.out;
        WriteFile(dir_ / "cover.pla", cover.out);
        // The cover has to choose a value for each don't-care, so it goes in as the main function
        // and the original, which still has them, as the one compared with. Rows the original
        // leaves open then cannot count as differences.
        const Outcome back = Start({"--from", "cover.pla", "--equivalent-from", name});
        EXPECT_EQ(back.status, 0) << name << "\n" << cover.out << back.out << back.err;
        EXPECT_EQ(back.out, "equivalent\n") << name;
    }
}

// What cannot be read, or cannot be asked, says why on one line and writes
// nothing.
TEST_F(Cli, RefusesAFunctionItCannotRead) {
    WriteFile(dir_ / "f.pla", TwoOutputs);
    // The fault is on the fourth line of the file, in its second input. The file names no inputs,
    // so the message calls that one x2.
    WriteFile(dir_ / "bad.pla", ".i 2\n.o 1\n10 1\n1x 0\n");
    const std::string help = " (see quorvane-cli --help)";
    // err leaves out the first "quorvane-cli: " and the last line break, which the check below
    // adds. The pointer to --help belongs to faults of the command line; a file that is missing or
    // malformed is reported without it. A rejected expression ends with 1 here too.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"--from", "bad.pla"}, 2, "bad.pla:4: unknown value 'x' for input x2 (expected 0, 1 or -)"},
        {{"--from", "missing.pla"}, 2, "cannot open missing.pla: No such file or directory"},
        {{"--from", "f.unknown"}, 2,
         "cannot tell the format of f.unknown from its name: give --from-format pla, csv, tsv, json or text" + help},
        {{"--from-format", "xml", "--from", "f.pla"}, 2,
         "unknown value 'xml' for --from-format (accepted: pla, csv, tsv, json, text)" + help},
        {{"-e", "a", "-e", "(b"}, 1, "All brackets must be closed.\nquorvane-cli: (expression 2 given to -e)"},
        {{"-e", "a%"}, 1, "Invalid character: %\nquorvane-cli: (the expression given to -e)"},
        {{"--from", "f.pla", "--equivalent", "x"}, 2, "the functions cannot be compared: they have 2 and 1 outputs"},
        {{"--from", "f.pla", "a"}, 2, "an expression cannot be given with --from" + help},
        {{"-e", "a", "--from", "f.pla"}, 2, "give either -e or --from, not both" + help},
        {{"--outputs", "2", "a"}, 2, "--outputs needs --from or --equivalent-from" + help},
        {{"--from", "f.pla", "--outputs", "none"}, 2, "--outputs takes a number of columns from 1 up, not 'none'" + help},
        {{"--from", "f.pla", "--from", "f.pla"}, 2, "option --from given twice" + help},
    };
    for (const auto& c : cases) {
        const Outcome run = Start(c.args);
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        EXPECT_EQ(run.err, "quorvane-cli: " + c.err + "\n");
    }
}

namespace {
// Splits at LF. A final line break does not produce an empty last line, and an empty text gives no
// lines at all.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every minimal form, one a line: the one --sop or --pos prints first, the
// limit and the line of the forms past it, each output of a function on its
// own, the forms in another syntax.
TEST_F(Cli, ListsEveryMinimalForm) {
    // True on the six of eight rows where a, b and c are not all equal. These rows form a ring in
    // which each borders on two others, so three pairs cover them in exactly two ways. As a
    // product of sums the function has a single minimal form, one factor for each false row.
    const std::string ring = "!((a=b) & (b=c))";
    WriteFile(dir_ / "dc.pla", ".i 3\n.o 2\n.ilb p q r\n.ob f g\n000 1-\n100 11\n010 -1\n110 00\n001 10\n101 01\n"
                               "011 1-\n111 -0\n.e\n");
    // The number of forms is attached with =, so in "--all-minimal" followed by an expression the
    // latter is never taken for the limit. The closing line counts the forms left out, and names
    // the output when there are several. In dc.pla, f has one minimal sum and g two, but each has
    // two minimal products.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--sop", "--all-minimal", ring}, "A&!C | !A&B | !B&C\nA&!B | !A&C | B&!C\n"},
        {{"--all-minimal=1", "--sop", ring}, "A&!C | !A&B | !B&C\n(1 more minimal form)\n"},
        {{"--pos", "--all-minimal", ring}, "(A|B|C) & (!A|!B|!C)\n"},
        {{"--sop", "--all-minimal", "--syntax", "python", ring},
         "(A and not C) or (not A and B) or (not B and C)\n(A and not B) or (not A and C) or (B and not C)\n"},
        {{"--sop", "--all-minimal", "-e", "a^b", "-e", ring},
         "Result1 = A&!B | !A&B\nResult2 = A&!C | !A&B | !B&C\nResult2 = A&!B | !A&C | B&!C\n"},
        {{"--sop", "--all-minimal", "--from", "dc.pla"}, "f = !p | !q&!r\ng = p&!q | !p&!r\ng = p&!q | !p&q\n"},
        {{"--pos", "--all-minimal=1", "--from", "dc.pla"},
         "f = (!p|!r) & (!q|r)\n(1 more minimal form of f)\ng = (p|!r) & (!p|!q)\n(1 more minimal form of g)\n"},
        {{"--sop", "--all-minimal", "T"}, "T\n"},
        {{"--pos", "--all-minimal", "a & !a"}, "F\n"},
        // Twelve letters, of which the function depends on three.
        {{"--sop", "--all-minimal", "a&b | c&(d|!d)&(e|!e)&(g|!g)&(h|!h)&(i|!i)&(j|!j)&(k|!k)&(l|!l)&(m|!m)"},
         "A&B | C\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Start(c.args);
        EXPECT_EQ(run.status, 0) << c.args.back() << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.back();
        EXPECT_EQ(run.err, "") << c.args.back();
    }
}

// The first line is the form --sop (--pos) alone gives, and every line, fed
// back, has the expression's table.
TEST_F(Cli, ListsFormsEquivalentToTheExpressionTheFirstAsTheFormAlone) {
    for (const std::string expression : {"!((a=b) & (b=c))", "a ^ b ^ c ^ d", "(a > b) & (c | !d) = e",
                                         "!(a=b) | !(c=d) | !(e=g)", "a&b | b&c | c&d | d&e | e&a"}) {
        for (const std::string kind : {"--sop", "--pos"}) {
            // The forms are printed in the program's own syntax, which is also what it reads, so
            // each line can go back in as an expression.
            const std::vector<std::string> lines = LinesOf(Start({kind, "--all-minimal", expression}).out);
            ASSERT_FALSE(lines.empty()) << expression;
            EXPECT_EQ(lines[0] + "\n", Start({kind, expression}).out) << expression;
            for (const std::string& line : lines) {
                // A line that counts further forms is not an expression. The test stops there, as
                // the list would then be incomplete.
                ASSERT_FALSE(line.starts_with("(") && line.ends_with("minimal forms)")) << expression;
                EXPECT_EQ(Start({"--equivalent", expression, line}).out, "equivalent\n") << line;
            }
        }
    }
}

TEST_F(Cli, RefusesEveryMinimalFormWhereItCannotBeGiven) {
    // The limit of 10 is on the inputs a function depends on, not on the letters written: the
    // parity here really uses all 11, while the twelve-letter expression in ListsEveryMinimalForm
    // depends on three and is accepted. An empty value after = is refused as missing and does not
    // mean "no limit".
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"--all-minimal", "a"}, "--all-minimal needs --sop or --pos"},
        {{"--summary", "--all-minimal", "a"}, "--all-minimal cannot be used with --summary"},
        {{"--sop", "--all-minimal=0", "a"}, "--all-minimal takes a number of forms from 1 up to 100000, not '0'"},
        {{"--sop", "--all-minimal=many", "a"},
         "--all-minimal takes a number of forms from 1 up to 100000, not 'many'"},
        {{"--sop", "--all-minimal=100001", "a"},
         "--all-minimal takes a number of forms from 1 up to 100000, not '100001'"},
        {{"--sop", "--all-minimal=", "a"}, "a value is missing after --all-minimal="},
        {{"--sop", "--all-minimal", "--all-minimal=3", "a"}, "option --all-minimal given twice"},
        {{"--sop", "--all-minimal", "--format", "pla", "a"}, "--format cannot be used with --all-minimal"},
        {{"--sop", "--all-minimal", "--time-limit", "5", "a"}, "--time-limit cannot be used with --all-minimal"},
        {{"--sop", "--all-minimal", "--kmap", "a"}, "--all-minimal cannot be used with --kmap"},
        {{"--sop", "--all-minimal", "--syntax", "verilog", "--module", "m", "a"},
         "--module cannot be used with --all-minimal"},
        {{"--pos", "--all-minimal", "a^b^c^d^e^g^h^i^j^k^l"},
         "--all-minimal takes functions of at most 10 inputs, leaving out those they do not depend on; "
         "the function depends on 11"},
        {{"--sop", "--all-minimal", "-e", "a", "-e", "a^b^c^d^e^g^h^i^j^k^l"},
         "--all-minimal takes functions of at most 10 inputs, leaving out those they do not depend on; "
         "Result2 depends on 11"},
    };
    for (const auto& c : cases) {
        const Outcome run = Start(c.args);
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_EQ(run.out, "") << c.reason;
        // A function with too many inputs also ends with 2, but the command line itself was well
        // formed, so that message carries no pointer to --help. The longer prefix is needed
        // because the messages about the number of forms begin with "--all-minimal takes" as well.
        const bool usage = !c.reason.starts_with("--all-minimal takes functions");
        EXPECT_EQ(run.err, "quorvane-cli: " + c.reason + (usage ? " (see quorvane-cli --help)\n" : "\n"));
    }
}
}  // namespace
