// make bench-window: the time the real quorvane.exe takes, under Wine, from the
// Enter key to the whole table painted in its pane, at 10 to 16 variables: into
// an empty pane (a program just started) and over the table of two variables
// fewer (one program generating 8, 10, ..., 16 in turn). Then the time an
// expression that fails takes to empty the pane of the 16-variable table, from
// the OK of its message, beside the same after a table of 2 variables: closing
// the box alone (under Wine on a display without a window manager, about 2 s).
// Each figure is the median of the runs (3, or the number given as the
// argument); every table is checked against the core's.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app_driver.h"
#include "recording_shell.h"
#include "table/table_builder.h"

namespace {
constexpr int Sizes[] = {10, 12, 14, 16};
constexpr int Step = 2;  // "over the previous table": the one of Step variables fewer
constexpr int Small = 2;  // the table whose emptying is the box's closing alone
constexpr double GiveUpSeconds = 600;

std::string Expression(int variables) {
    const std::string letters = "abcdeghijklmnopqrs";  // not t or f: the constants
    std::string expression(1, letters[0]);
    for (int i = 1; i < variables; ++i) expression += std::string("^") + letters[i];
    return expression;
}

std::string TableOf(std::string expression) {
    RecordingShell shell;
    BuildTable(expression.data(), shell);
    return shell.outputs.empty() ? "" : shell.outputs.back();
}

double Now() {
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return double(count.QuadPart) / double(frequency.QuadPart);
}

// Waits, from start, until the pane holds length characters and has painted
// them; the seconds since start, or a negative number on giving up. Asking for
// the length blocks until the program reads its messages again.
double SecondsUntilShown(const App& app, std::size_t length, double start) {
    for (;;) {
        HWND pane = app.OutputPane();  // a new window each time the text is replaced
        DWORD_PTR shown = 0;
        if (SendMessageTimeoutA(pane, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 1000, &shown) &&
            shown == length && !GetUpdateRect(pane, nullptr, FALSE)) {
            return Now() - start;
        }
        if (Now() - start > GiveUpSeconds) return -1;
        Sleep(1);
    }
}

// Enter on the typed expression; the seconds until its table is in the pane.
double TimeGenerate(App& app, int variables) {
    const std::string expression = Expression(variables);
    const std::string expected = TableOf(expression);
    app.TypeExpression(expression);
    const double start = Now();
    PressKey(VK_RETURN);
    const double seconds = SecondsUntilShown(app, expected.size(), start);
    if (seconds >= 0 && app.PaneText() != expected) {
        std::fprintf(stderr, "the pane does not hold the table of %d variables\n", variables);
        std::exit(1);
    }
    return seconds;
}

// An expression that fails, after the table in the pane: the seconds from the
// OK of its message to the emptied pane.
double TimeEmptying(App& app) {
    app.Generate("a&");
    const ShownBox box = app.WaitForMessageBox(int(GiveUpSeconds) * 1000);
    if (!box.window) return -1;
    SetForegroundWindow(box.window);
    const double start = Now();
    PressKey(VK_RETURN);
    return SecondsUntilShown(app, 0, start);
}

double Median(std::vector<double> runs) {
    if (std::count_if(runs.begin(), runs.end(), [](double s) { return s < 0; })) return -1;
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

std::string Figure(double seconds) {
    char text[32];
    if (seconds < 0) std::snprintf(text, sizeof text, "> %.0f", GiveUpSeconds);
    else std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::map<int, std::vector<double>> intoEmpty, overPrevious;
    std::vector<double> emptying, emptyingSmall;
    for (int run = 0; run < runs; ++run) {
        for (int n : Sizes) {
            App app;
            intoEmpty[n].push_back(TimeGenerate(app, n));
        }
        App app;
        TimeGenerate(app, Sizes[0] - Step);
        for (int n : Sizes) overPrevious[n].push_back(TimeGenerate(app, n));
        emptying.push_back(TimeEmptying(app));
        TimeGenerate(app, Small);
        emptyingSmall.push_back(TimeEmptying(app));
    }

    std::printf("quorvane.exe under Wine: seconds from Enter to the whole table in the pane,\n"
                "median of %d run%s\n\n", runs, runs == 1 ? "" : "s");
    std::printf("| variables | table | into an empty pane | over the table of %d fewer |\n",
                Step);
    std::printf("|---|---|---|---|\n");
    for (int n : Sizes) {
        std::printf("| %d | %.0f KB | %s | %s |\n", n, TableSize(n) / 1024.0,
                    Figure(Median(intoEmpty[n])).c_str(), Figure(Median(overPrevious[n])).c_str());
    }
    const int last = Sizes[std::size(Sizes) - 1];
    std::printf("\nAn expression that fails, after the table of %d variables: %s s from the OK "
                "of its message to the emptied pane (after %d variables: %s s).\n",
                last, Figure(Median(emptying)).c_str(), Small, Figure(Median(emptyingSmall)).c_str());
    const double over = Median(overPrevious[last]), into = Median(intoEmpty[last]);
    if (over >= 0 && into > 0) {
        std::printf("%d over %d takes %.2f times %d into an empty pane (target: at most 2).\n",
                    last, last - Step, over / into, last);
    }
    return 0;
}
