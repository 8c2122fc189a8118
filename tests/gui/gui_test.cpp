// End-to-end tests of quorvane.exe: the real program, driven from outside with
// real key presses and read back through its windows and saved files.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "app_driver.h"
#include "recording_shell.h"
#include "resources/resource_ids.h"
#include "table/table_builder.h"

namespace {
const std::string AandB = "A B Result\r\nF F F\r\nT F F\r\nF T F\r\nT T T";
const std::string Twelve = "a^b^c^d^e^g^h^i^j^k^l^m";          // 108 KB
const std::string Sixteen = "a^b^c^d^e^g^h^i^j^k^l^m^n^o^p^q";  // 2.2 MB, seconds under Wine

// What the core gives for the expression: the pane's text and the saved bytes.
std::string TableOf(std::string expression) {
    RecordingShell shell;
    BuildTable(expression.data(), shell);
    return shell.outputs.empty() ? "" : shell.outputs.back();
}

// Opened with every sharing flag, yet under Wine any open handle on a file,
// whatever its sharing, makes a move over it fail: a file the program may be
// replacing is read only once WaitForFile has seen the save done.
std::string ReadFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Waits until the file at path holds expected. The size is watched without
// opening the file, and the move that replaces a file is atomic, so the file
// is read once, when its size says the program's save is over.
bool WaitForFile(const std::string& path, const std::string& expected) {
    const bool sized = WaitFor([&] {
        WIN32_FILE_ATTRIBUTE_DATA data;
        return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
               (std::uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow) == expected.size();
    });
    return sized && ReadFile(path) == expected;
}

// A fresh folder for the files a test saves: emptied of an earlier run's.
std::string ScratchFolder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = std::string(base) + "quorvane-gui-" + test->name();
    CreateDirectoryA(folder.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return folder;
    do {
        const std::string file = folder + "\\" + found.cFileName;
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(file.c_str());  // fails harmlessly on . and ..
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return folder;
}

// The first child whose text is text, or with partly, holds it.
HWND FindChildWithText(HWND parent, const std::string& text, bool partly = false) {
    struct Search {
        const std::string* text;
        bool partly;
        HWND found;
    } search = {&text, partly, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM lParam) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(lParam);
            const std::string shown = WindowText(child);
            if (s.partly ? shown.find(*s.text) == std::string::npos : shown != *s.text) return TRUE;
            s.found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void DismissBox(const ShownBox& box) {
    SetForegroundWindow(box.window);
    PressKey(VK_RETURN);
    WaitFor([&] { return !IsWindow(box.window); });
}

// Types a name into the open Save As dialog and confirms it.
void SaveAs(HWND dialog, const std::string& name) {
    SetForegroundWindow(dialog);
    Pause(200);
    PressKey(VK_HOME);
    PressKey(VK_END, {VK_SHIFT});
    TypeText(name);
    PressKey(VK_RETURN);
}

// The box the Save As dialog opens over itself to confirm a replacement.
HWND WaitForConfirmation(HWND dialog) {
    HWND confirm = nullptr;
    WaitFor([&] {
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
            if (GetWindow(w, GW_OWNER) == dialog && IsWindowVisible(w)) confirm = w;
        }
        return confirm != nullptr;
    });
    return confirm;
}

// Answers that box with key as a person would, pressing again when the first
// press came before the box had the keyboard (without a window manager it
// can take a moment to get it).
void Answer(HWND confirm, WORD key) {
    for (int attempt = 0; attempt < 3 && IsWindow(confirm); ++attempt) {
        SetForegroundWindow(confirm);
        Pause(200);
        PressKey(key);
        WaitFor([&] { return !IsWindow(confirm); }, 2000);
    }
}

HWND OpenSaveDialog(const App& app) {
    PressKey('S', {VK_CONTROL});
    return app.WaitForDialog("Save Output File...", 3000);
}

// Saves the pane as path, answering yes when the dialog asks to replace it.
void SaveReplacing(const App& app, const std::string& path) {
    const bool exists = FileExists(path);
    HWND dialog = OpenSaveDialog(app);
    ASSERT_NE(dialog, nullptr);
    SaveAs(dialog, path);
    if (exists) {
        HWND confirm = WaitForConfirmation(dialog);
        ASSERT_NE(confirm, nullptr);
        Answer(confirm, 'Y');
    }
    WaitFor([&] { return !IsWindow(dialog); });
}

// Waits for the program's message that the file could not be written, and
// dismisses it; false when none came.
bool SaidItCouldNotWrite(const App& app) {
    ShownBox box;
    WaitFor([&] { return (box = app.WaitForMessageBox(100)).caption == "Quorvane"; });
    if (!box.window) return false;
    EXPECT_EQ(box.text, "There was an error writing to the file.");
    EXPECT_EQ(box.owner, app.Main());
    DismissBox(box);
    return true;
}

// The temporary files that saving left in folder.
std::vector<std::string> TemporaryFiles(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.quorvane-tmp-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// Starts the test build of the program (tests/gui/faulty_file_calls.cpp) with
// its file system calls failing as fault says.
class FaultyApp {
public:
    explicit FaultyApp(const char* fault) : app_(ProgramFailing(fault)) {
        SetEnvironmentVariableA("QUORVANE_FILE_FAULT", nullptr);
    }
    App& operator*() { return app_; }
    App* operator->() { return &app_; }

private:
    // The program's name; it inherits the variable when it starts.
    static std::string ProgramFailing(const char* fault) {
        SetEnvironmentVariableA("QUORVANE_FILE_FAULT", fault);
        return "quorvane_file_faults.exe";
    }
    App app_;
};

// The pointer's shape now, as the system shows it.
HCURSOR ShownCursor() {
    CURSORINFO info = {};
    info.cbSize = sizeof info;
    GetCursorInfo(&info);
    return info.hCursor;
}

void PointAt(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Pause(200);
}

// Whether the pane holds length characters, asked without waiting for a busy program.
bool PaneHolds(const App& app, std::size_t length) {
    DWORD_PTR shown = 0;
    return SendMessageTimeoutA(app.OutputPane(), WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 10, &shown) &&
           shown == length;
}

TEST(Window, EnterGeneratesLikeTheButton) {
    App app;
    app.Generate("a and b");
    EXPECT_TRUE(WaitFor([&] { return app.PaneText() == AandB; })) << app.PaneText();
    app.Screenshot("window-with-table");

    // The button, pressed with the keyboard from its own focus.
    PressKey(VK_HOME);
    PressKey(VK_END, {VK_SHIFT});
    TypeText("b|a");
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return app.Focus() == app.GenerateButton(); }));
    PressKey(VK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return app.PaneText() == TableOf("b|a"); })) << app.PaneText();
}

TEST(Window, KeepsItsLayoutWhenResizedAndStopsAtTheMinimumSize) {
    App app;
    for (SIZE size : {SIZE{500, 400}, SIZE{313, 371}, SIZE{640, 300}}) {
        SetWindowPos(app.Main(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        Pause(200);
        RECT client;
        GetClientRect(app.Main(), &client);
        const int w = client.right, h = client.bottom;
        const struct {
            HWND control;
            RECT expected;
        } controls[] = {
            {app.InputField(), {6, 6, 6 + w - 99, 6 + 21}},
            {app.GenerateButton(), {w - 87, 4, w - 87 + 81, 4 + 25}},
            {app.OutputPane(), {6, 35, 6 + w - 12, 35 + h - 41}},
        };
        for (const auto& c : controls) {
            RECT r;
            GetWindowRect(c.control, &r);
            MapWindowPoints(nullptr, app.Main(), reinterpret_cast<POINT*>(&r), 2);
            EXPECT_TRUE(EqualRect(&r, &c.expected))
                << size.cx << "x" << size.cy << ": " << r.left << "," << r.top << " " << r.right
                << "," << r.bottom;
        }
    }

    // The smallest size the window gives the system for the user's dragging.
    // (Under Wine without a window manager there is no frame to drag.)
    MINMAXINFO limits = {};
    SendMessageA(app.Main(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 200);
    EXPECT_EQ(limits.ptMinTrackSize.y, 250);
}

TEST(Window, ClosingExitsWithStatusOne) {
    {
        App app;
        PressKey(VK_F4, {VK_MENU});
        DWORD status = 0;
        ASSERT_TRUE(app.Exited(5000, status));
        EXPECT_EQ(status, 1u);
    }
    App app;
    PressKey('F', {VK_MENU});
    PressKey('X');
    DWORD status = 0;
    ASSERT_TRUE(app.Exited(5000, status));
    EXPECT_EQ(status, 1u);
}

TEST(Keyboard, EscapeDoesNothing) {
    App app;
    app.Generate("a and b");
    ASSERT_TRUE(WaitFor([&] { return app.PaneText() == AandB; }));
    PressKey(VK_ESCAPE);
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return app.Focus() == app.GenerateButton(); }));
    PressKey(VK_ESCAPE);
    Pause(500);
    DWORD status = 0;
    EXPECT_FALSE(app.Exited(0, status));
    EXPECT_TRUE(IsWindowVisible(app.Main()));
    EXPECT_EQ(app.WaitForMessageBox(200).window, nullptr);
    EXPECT_EQ(app.PaneText(), AandB);
}

TEST(Keyboard, TabLeavesTheOutputPaneBothWays) {
    App app;
    app.Generate("a");
    ASSERT_TRUE(WaitFor([&] { return !app.PaneText().empty(); }));
    const struct {
        std::vector<WORD> modifiers;
        HWND from;
        HWND to;
    } steps[] = {
        {{}, app.InputField(), app.GenerateButton()},
        {{}, app.GenerateButton(), app.OutputPane()},
        {{}, app.OutputPane(), app.InputField()},  // wraps round to the first control
        {{}, app.InputField(), app.GenerateButton()},
        {{}, app.GenerateButton(), app.OutputPane()},
        {{VK_SHIFT}, app.OutputPane(), app.GenerateButton()},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(app.Focus(), step.from);
        PressKey(VK_TAB, step.modifiers);
        EXPECT_TRUE(WaitFor([&] { return app.Focus() == step.to; }));
    }
}

TEST(Window, EveryTableGetsAPaneLikeTheFirstInItsPlace) {
    App app;
    const HWND first = app.OutputPane();
    // The scroll bar comes and goes with the length of the text.
    const auto styleOf = [](HWND w) { return GetWindowLongPtrA(w, GWL_STYLE) & ~WS_VSCROLL; };
    const LONG_PTR style = styleOf(first);
    const LONG_PTR exStyle = GetWindowLongPtrA(first, GWL_EXSTYLE);
    const struct {
        const char* what;
        std::function<void()> act;
        std::string text;
        bool scrollBar;
        bool focused;  // the pane has the focus before and after
    } steps[] = {
        {"a table", [&] { app.Generate("a and b"); }, AandB, false, false},
        {"a table over a table, the window resized",
         [&] {
             SetWindowPos(app.Main(), nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
             app.Generate("b|a");
         },
         TableOf("b|a"), false, false},
        {"a long table", [&] { app.Generate(Twelve); }, TableOf(Twelve), true, false},
        {"an expression that fails", [&] { app.Generate("a&"); DismissBox(app.WaitForMessageBox()); },
         "", false, false},
        // No key of the window does this (Enter in the pane stays there, Alt+G
        // moves the focus to the button), another program can.
        {"a request while the pane has the focus",
         [&] {
             SendMessageA(app.InputField(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a"));
             SetFocus(nullptr);
             Click(app.OutputPane());
             ASSERT_TRUE(WaitFor([&] { return app.Focus() == app.OutputPane(); }));
             PostMessageA(app.Main(), WM_COMMAND, CMD_GENERATE, 0);
         },
         TableOf("a"), false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ASSERT_TRUE(WaitFor([&] { return app.PaneText() == step.text; }, 20000));
        HWND pane = app.OutputPane();
        char className[32] = {};
        GetClassNameA(pane, className, sizeof className);
        EXPECT_EQ(lstrcmpiA(className, "RichEdit"), 0) << className;
        EXPECT_EQ(styleOf(pane), style);
        EXPECT_EQ(GetWindowLongPtrA(pane, GWL_EXSTYLE), exStyle);
        EXPECT_EQ((GetWindowLongPtrA(pane, GWL_STYLE) & WS_VSCROLL) != 0, step.scrollBar);
        EXPECT_EQ(SendMessageA(pane, EM_GETEVENTMASK, 0, 0), ENM_KEYEVENTS);
        EXPECT_EQ(SendMessageA(pane, WM_GETFONT, 0, 0), SendMessageA(app.InputField(), WM_GETFONT, 0, 0));
        // Shown from the top, nothing selected.
        EXPECT_EQ(SendMessageA(pane, EM_GETSEL, 0, 0), 0);
        EXPECT_EQ(SendMessageA(pane, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
        // In the layout's place, last in the tab order, and the only one.
        RECT client, place;
        GetClientRect(app.Main(), &client);
        GetWindowRect(pane, &place);
        MapWindowPoints(nullptr, app.Main(), reinterpret_cast<POINT*>(&place), 2);
        const RECT expected = {6, 35, client.right - 6, client.bottom - 6};
        EXPECT_TRUE(EqualRect(&place, &expected)) << place.left << "," << place.top << " "
                                                  << place.right << "," << place.bottom;
        EXPECT_EQ(GetWindow(pane, GW_HWNDPREV), app.GenerateButton());
        EXPECT_EQ(GetWindow(pane, GW_HWNDNEXT), nullptr);
        int panes = 0;
        for (HWND c = GetWindow(app.Main(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            panes += GetDlgCtrlID(c) == ID_OUTPUT_PANE;
        }
        EXPECT_EQ(panes, 1);
        EXPECT_EQ(app.Focus() == pane, step.focused);
    }
}

TEST(Window, ShowsTheWaitCursorWhileItWorksAndTheArrowAfterEveryRequest) {
    App app;
    // The shapes are the program's own handles: read them where its windows show them.
    PointAt(app.InputField());
    const HCURSOR ibeam = ShownCursor();
    PointAt(app.GenerateButton());
    const HCURSOR arrow = ShownCursor();
    ASSERT_NE(arrow, ibeam);
    const struct {
        std::string typed;
        const char* message;  // the box that ends the request
        bool seesWait;        // long enough for the wait cursor to be seen for sure
    } requests[] = {
        {"a and b", nullptr, false},
        {Sixteen, nullptr, true},
        {"a&", "All binary operators must have a right operand.", false},
        {"a%b", "Invalid character: %", false},
        {"a", nullptr, false},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.typed);
        app.TypeExpression(r.typed);
        PointAt(app.GenerateButton());
        ASSERT_EQ(ShownCursor(), arrow);
        const std::size_t length = TableOf(r.typed).size();
        std::set<HCURSOR> seen;
        ShownBox box;
        PressKey(VK_RETURN);
        ASSERT_TRUE(WaitFor(
            [&] {
                seen.insert(ShownCursor());
                if (!r.message) return PaneHolds(app, length);
                return (box = app.WaitForMessageBox(0)).window != nullptr;
            },
            30000));
        if (r.seesWait) {
            seen.erase(arrow);
            seen.erase(ibeam);
            EXPECT_EQ(seen.size(), 1u);  // the wait cursor
        }
        if (r.message) {
            EXPECT_EQ(box.text, r.message);
            Pause(200);
            EXPECT_EQ(ShownCursor(), arrow);  // the box waits for the user
            DismissBox(box);
        }
        Pause(200);
        EXPECT_EQ(ShownCursor(), arrow);
    }
}

TEST(Warnings, ShowTheMessageWithItsOwnerAndLeaveThePaneAsTheyShould) {
    const struct {
        const char* typed;
        const char* message;
        bool owned;             // an owned box disables the main window while it shows
        std::string paneAfter;
        const char* screenshot;
    } cases[] = {
        {"a%b", "Invalid character: %", false, AandB, "invalid-character-warning"},
        {"a&", "All binary operators must have a right operand.", true, "", "warning"},
    };
    for (const auto& c : cases) {
        App app;
        app.Generate("a and b");
        ASSERT_TRUE(WaitFor([&] { return app.PaneText() == AandB; }));
        app.Generate(c.typed);
        const ShownBox box = app.WaitForMessageBox();
        ASSERT_NE(box.window, nullptr) << c.typed;
        EXPECT_EQ(box.caption, "Quorvane");
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.owner, c.owned ? app.Main() : nullptr) << c.typed;
        EXPECT_EQ(IsWindowEnabled(app.Main()) != FALSE, !c.owned) << c.typed;
        app.Screenshot(c.screenshot);
        DismissBox(box);
        EXPECT_TRUE(WaitFor([&] { return app.PaneText() == c.paneAfter; })) << c.typed;
        EXPECT_TRUE(IsWindowEnabled(app.Main()));
    }
}

TEST(Warnings, AboutBoxNamesTheProgramAndItsVersion) {
    App app;
    PressKey('H', {VK_MENU});
    PressKey('A');
    const ShownBox box = app.WaitForMessageBox();
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.caption, "Quorvane");
    EXPECT_NE(box.text.find("freeware"), std::string::npos) << box.text;
    EXPECT_EQ(box.text.rfind("Quorvane " QUORVANE_PROJECT_VERSION " ", 0), 0u) << box.text;
    EXPECT_EQ(box.owner, app.Main());
    DismissBox(box);
}

TEST(SaveOutput, IsUnavailableWhileThePaneIsEmpty) {
    App app;
    EXPECT_EQ(OpenSaveDialog(app), nullptr);  // Ctrl+S on an empty pane
    PressKey('F', {VK_MENU});
    Pause(300);
    app.Screenshot("menu-save-greyed");
    PressKey('S');  // the greyed item's mnemonic
    EXPECT_EQ(app.WaitForDialog("Save Output File...", 1500), nullptr);
    PressKey(VK_ESCAPE);
    PressKey(VK_ESCAPE);

    app.Generate("a and b");
    ASSERT_TRUE(WaitFor([&] { return app.PaneText() == AandB; }));
    PressKey('F', {VK_MENU});
    Pause(300);
    app.Screenshot("menu-open");
    PressKey('S');
    HWND dialog = app.WaitForDialog("Save Output File...");
    EXPECT_NE(dialog, nullptr);
    PressKey(VK_ESCAPE);
    WaitFor([&] { return !IsWindow(dialog); });

    app.Generate("a&");  // an evaluation error empties the pane again
    DismissBox(app.WaitForMessageBox());
    ASSERT_TRUE(WaitFor([&] { return app.PaneText().empty(); }));
    EXPECT_EQ(OpenSaveDialog(app), nullptr);
}

TEST(SaveOutput, WritesThePaneByteForByte) {
    const std::string folder = ScratchFolder();
    const std::string path = folder + "\\and.txt";
    DeleteFileA(path.c_str());
    App app;
    app.Generate("a and b");
    ASSERT_TRUE(WaitFor([&] { return app.PaneText() == AandB; }));

    HWND dialog = OpenSaveDialog(app);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), app.Main());
    // The proposed name, and the filter's first pair selected.
    EXPECT_EQ(WindowText(dialog), "Save Output File...");
    EXPECT_NE(FindChildWithText(dialog, "Output1.txt"), nullptr);
    HWND filter = GetDlgItem(dialog, 0x470);  // cmb1, the file-type list
    wchar_t selected[64] = {};
    SendMessageW(filter, CB_GETLBTEXT, SendMessageW(filter, CB_GETCURSEL, 0, 0),
                 reinterpret_cast<LPARAM>(selected));
    EXPECT_STREQ(selected, L"Text Files (*.txt)");

    SaveAs(dialog, folder + "\\and");  // no extension typed: .txt is added
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog) && FileExists(path); }));
    Pause(300);
    EXPECT_EQ(ReadFile(path), AandB);  // CR LF between lines, nothing after the last T
    EXPECT_TRUE(TemporaryFiles(folder).empty());
}

TEST(SaveOutput, AsksBeforeReplacingAFile) {
    const std::string folder = ScratchFolder();
    const std::string path = folder + "\\kept.txt";
    std::ofstream(path, std::ios::binary) << "old";
    App app;
    app.Generate("a and b");
    ASSERT_TRUE(WaitFor([&] { return app.PaneText() == AandB; }));

    for (WORD answer : {WORD('N'), WORD('Y')}) {
        HWND dialog = OpenSaveDialog(app);
        ASSERT_NE(dialog, nullptr);
        SaveAs(dialog, path);
        HWND confirm = WaitForConfirmation(dialog);
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(ReadFile(path), "old");  // nothing written before the answer
        Answer(confirm, answer);
        if (answer == 'N') {
            SetForegroundWindow(dialog);
            PressKey(VK_ESCAPE);
            ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
            EXPECT_EQ(ReadFile(path), "old");
        } else {
            ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
            ASSERT_TRUE(WaitForFile(path, AandB));
            EXPECT_TRUE(TemporaryFiles(folder).empty());
        }
    }
}

TEST(SaveOutput, SaysSoWhenTheFileCannotBeWritten) {
    const std::string folder = ScratchFolder();
    const std::string path = folder + "\\kept.txt";
    const struct {
        const char* how;
        bool held;  // open in another program, without sharing
        bool readOnly;
    } cases[] = {
        {"held open by another program", true, false},
        {"marked read-only", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        std::ofstream(path, std::ios::binary) << "old";
        if (c.readOnly) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
        HANDLE lock = c.held ? CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr)
                             : INVALID_HANDLE_VALUE;
        App app;
        app.Generate("a and b");
        ASSERT_TRUE(WaitFor([&] { return app.PaneText() == AandB; }));
        SaveReplacing(app, path);
        EXPECT_TRUE(SaidItCouldNotWrite(app));
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_TRUE(TemporaryFiles(folder).empty());
    }
}

TEST(SaveOutput, AFailedSaveSaysSoAndLeavesTheFileAsItWas) {
    const std::string expression = "a^b^c^d^e^g^h^i^j^k";  // 23 KB: the pane streams it in chunks
    const std::string table = TableOf(expression);
    const std::string folder = ScratchFolder();
    const std::string path = folder + "\\kept.txt";
    const struct {
        const char* fault;
        bool existed;
    } cases[] = {
        {"create", true}, {"write:1", true}, {"write:3", true},  // midway through the table
        {"write:3", false}, {"flush", true}, {"move", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fault) + (c.existed ? " over a file" : " as a new file"));
        DeleteFileA(path.c_str());
        if (c.existed) std::ofstream(path, std::ios::binary) << "old";
        FaultyApp app(c.fault);
        app->Generate(expression);
        ASSERT_TRUE(WaitFor([&] { return app->PaneText().size() == table.size(); }));
        SaveReplacing(*app, path);
        EXPECT_TRUE(SaidItCouldNotWrite(*app));
        EXPECT_EQ(FileExists(path), c.existed);
        if (c.existed) {
            EXPECT_TRUE(ReadFile(path) == "old") << ReadFile(path).size() << " bytes";
        }
        EXPECT_TRUE(TemporaryFiles(folder).empty());
    }
    // The same build without a fault saves as the program does.
    FaultyApp app("");
    app->Generate(expression);
    ASSERT_TRUE(WaitFor([&] { return app->PaneText().size() == table.size(); }));
    SaveReplacing(*app, path);
    EXPECT_TRUE(WaitForFile(path, table));
}

TEST(SaveOutput, TheFileIsReplacedOnlyWhenTheWholeTableIsOnDisk) {
    // The test build waits before its last step, the move, until the test lets
    // it go on; or the test kills it there.
    const std::string folder = ScratchFolder();
    const std::string path = folder + "\\paused.txt";
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, "QuorvaneFileFaultGo");
    ASSERT_NE(go, nullptr);
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed before the move" : "let go on");
        ResetEvent(go);
        std::ofstream(path, std::ios::binary) << "old";
        FaultyApp app("pause");
        app->Generate("a and b");
        ASSERT_TRUE(WaitFor([&] { return app->PaneText() == AandB; }));
        SaveReplacing(*app, path);
        std::vector<std::string> temporary;
        ASSERT_TRUE(WaitFor([&] { return (temporary = TemporaryFiles(folder)).size() == 1; }));
        // Beside the file and named after it, so that whoever finds it knows what it is.
        const std::string prefix = "paused.txt.quorvane-tmp-";
        const std::string& name = temporary[0];
        EXPECT_EQ(name.substr(0, prefix.size()), prefix) << name;
        EXPECT_EQ(name.size(), prefix.size() + 4) << name;
        for (char digit : name.substr(prefix.size())) EXPECT_TRUE(std::isxdigit(digit)) << name;
        const std::string temporaryPath = folder + "\\" + name;
        EXPECT_TRUE(WaitFor([&] { return ReadFile(temporaryPath) == AandB; }));
        EXPECT_EQ(ReadFile(path), "old");
        if (killed) {
            app->Kill();
            EXPECT_EQ(ReadFile(path), "old");
            EXPECT_EQ(TemporaryFiles(folder).size(), 1u);  // left behind, and says what it is
            DeleteFileA(temporaryPath.c_str());
        } else {
            SetEvent(go);
            EXPECT_TRUE(WaitForFile(path, AandB));
            EXPECT_TRUE(TemporaryFiles(folder).empty());
        }
    }
    CloseHandle(go);
}

TEST(SaveOutput, ANameNearTheLengthLimitGetsAShortenedTemporaryName) {
    const std::string folder = ScratchFolder();
    // 250 characters: with the marker and number the temporary file's would pass MAX_PATH.
    const std::string path = folder + "\\" + std::string(250 - folder.size() - 5, 'n') + ".txt";
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, "QuorvaneFileFaultGo");
    ASSERT_NE(go, nullptr);
    ResetEvent(go);
    FaultyApp app("pause");
    app->Generate("a and b");
    ASSERT_TRUE(WaitFor([&] { return app->PaneText() == AandB; }));
    SaveReplacing(*app, path);
    std::vector<std::string> temporary;
    EXPECT_TRUE(WaitFor([&] { return (temporary = TemporaryFiles(folder)).size() == 1; }));
    if (temporary.size() == 1) {
        const std::string name = folder + "\\" + temporary[0];
        EXPECT_EQ(name.size(), std::size_t(MAX_PATH - 1)) << name;
        const std::size_t kept = name.size() - std::strlen(".quorvane-tmp-0000");
        EXPECT_EQ(name.substr(0, kept), path.substr(0, kept));
    }
    SetEvent(go);
    EXPECT_TRUE(WaitForFile(path, AandB));
    EXPECT_TRUE(TemporaryFiles(folder).empty());
    CloseHandle(go);
}

TEST(SaveOutput, HoldsATwelveVariableTableWhole) {
    const std::string expression = "a^b^c^d^e^g^h^i^j^k^l^m";
    const std::string expected = TableOf(expression);
    ASSERT_GT(expected.size(), 100000u);  // far past a rich-text pane's default limit
    const std::string folder = ScratchFolder();
    const std::string path = folder + "\\twelve.txt";
    DeleteFileA(path.c_str());
    App app;
    app.Generate(expression);
    ASSERT_TRUE(WaitFor([&] { return app.PaneText().size() == expected.size(); }, 20000))
        << app.PaneText().size();
    EXPECT_TRUE(app.PaneText() == expected);

    HWND dialog = OpenSaveDialog(app);
    ASSERT_NE(dialog, nullptr);
    SaveAs(dialog, path);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(WaitForFile(path, expected));
}

// Stands in for the help engine: the system's WinHelp sends its request to the
// window of class MS_WINHELP as WM_COPYDATA.
struct HelpRequest {
    UINT command = 0;
    ULONG_PTR data = 0;
    std::string file;
};

HelpRequest lastHelpRequest;
int helpRequests = 0;

// The class of HTML Help's window.
constexpr char HtmlHelpClass[] = "HH Parent";

LRESULT CALLBACK HelpEngineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* bytes = static_cast<const char*>(copy->lpData);
        WORD command, ofsFilename;
        LONG data;
        std::memcpy(&command, bytes + 2, 2);
        std::memcpy(&data, bytes + 4, 4);
        std::memcpy(&ofsFilename, bytes + 12, 2);
        lastHelpRequest = {command, static_cast<ULONG_PTR>(data), ofsFilename ? bytes + ofsFilename : ""};
        ++helpRequests;
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The stand-in help engine's window; requests sent to it are counted.
HWND StartHelpEngine() {
    WNDCLASSA helpClass = {};
    helpClass.lpfnWndProc = HelpEngineProc;
    helpClass.hInstance = GetModuleHandleA(nullptr);
    helpClass.lpszClassName = "MS_WINHELP";
    RegisterClassA(&helpClass);
    return CreateWindowA("MS_WINHELP", "", 0, 0, 0, 0, 0, nullptr, nullptr, helpClass.hInstance, nullptr);
}

TEST(Help, F1AndTheMenuOpenContextOneOfTheHelpFileBesideTheProgram) {
    HWND engine = StartHelpEngine();
    ASSERT_NE(engine, nullptr);

    App app;
    const std::string expectedFile = app.Folder() + "\\Quorvane.hlp";
    const struct {
        const char* how;
        std::function<void()> press;
    } ways[] = {
        {"F1", [] { PressKey(VK_F1); }},
        {"Help > Logic Operators", [] { PressKey('H', {VK_MENU}); PressKey('L'); }},
    };
    for (const auto& way : ways) {
        const int before = helpRequests;
        SetForegroundWindow(app.Main());
        way.press();
        ASSERT_TRUE(WaitFor([&] { return helpRequests == before + 1; })) << way.how;
        EXPECT_EQ(lastHelpRequest.command, UINT(HELP_CONTEXT)) << way.how;
        EXPECT_EQ(lastHelpRequest.data, 1u) << way.how;
        EXPECT_EQ(lstrcmpiA(lastHelpRequest.file.c_str(), expectedFile.c_str()), 0)
            << way.how << ": " << lastHelpRequest.file;
        EXPECT_EQ(FindProcessWindow(app.ProcessId(), HtmlHelpClass, nullptr), nullptr) << way.how;
    }
    DestroyWindow(engine);
}
TEST(Help, F1AndTheMenuShowTheOperatorsTopicInTheHelpViewer) {
    App app;
    const struct {
        const char* how;
        std::function<void()> press;
        const char* screenshot;
    } ways[] = {
        {"F1", [] { PressKey(VK_F1); }, "help-viewer"},
        {"Help > Logic Operators", [] { PressKey('H', {VK_MENU}); PressKey('L'); }, "help-viewer-from-menu"},
    };
    for (const auto& way : ways) {
        SetForegroundWindow(app.Main());
        way.press();
        HWND viewer = nullptr;
        EXPECT_TRUE(WaitFor(
            [&] {
                viewer = FindWindowA("MS_WINHELP", nullptr);
                return viewer && IsWindowVisible(viewer) && FindChildWithText(viewer, "Logic operators", true);
            },
            15000))
            << way.how;
        if (!viewer) continue;
        RECT area;
        GetWindowRect(viewer, &area);
        ScreenshotOf(area, way.screenshot);
        // The viewer outlives the program; close it so the next way opens it afresh.
        PostMessageA(viewer, WM_CLOSE, 0, 0);
        WaitFor([&] { return !IsWindow(viewer); });
    }
}

// Asks a list or tree control of another process for an item's text: the
// item record and the buffer for its text must be in that process's memory.
class RemoteItems {
public:
    explicit RemoteItems(HWND control) : control_(control) {
        DWORD processId = 0;
        GetWindowThreadProcessId(control, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (process_) memory_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, Size, MEM_COMMIT, PAGE_READWRITE));
    }
    ~RemoteItems() {
        if (memory_) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteItems(const RemoteItems&) = delete;
    RemoteItems& operator=(const RemoteItems&) = delete;

    // Sends the message with the record (TVITEMA, LVITEMA), its text buffer set.
    template <class Record>
    std::string Text(UINT message, WPARAM wParam, Record record) const {
        if (!memory_) return "";
        char* text = memory_ + sizeof(Record);
        record.pszText = text;
        record.cchTextMax = Size - sizeof(Record);
        WriteProcessMemory(process_, memory_, &record, sizeof record, nullptr);
        SendMessageA(control_, message, wParam, reinterpret_cast<LPARAM>(memory_));
        std::string got(Size - sizeof(Record), '\0');
        ReadProcessMemory(process_, text, got.data(), got.size(), nullptr);
        return got.c_str();
    }

private:
    static constexpr SIZE_T Size = 1024;
    HWND control_;
    HANDLE process_ = nullptr;
    char* memory_ = nullptr;
};

std::vector<std::string> TreeItems(HWND tree) {
    const RemoteItems remote(tree);
    std::vector<std::string> items;
    for (auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
         item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(item)))) {
        TVITEMA record = {};
        record.mask = TVIF_TEXT;
        record.hItem = item;
        items.push_back(remote.Text(TVM_GETITEMA, 0, record));
    }
    return items;
}

std::vector<std::string> ListItems(HWND list) {
    const RemoteItems remote(list);
    std::vector<std::string> items;
    const auto count = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) items.push_back(remote.Text(LVM_GETITEMTEXTA, i, LVITEMA{}));
    return items;
}

HWND FindChildOfClass(HWND parent, const char* className) {
    std::pair<const char*, HWND> search = {className, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM lParam) -> BOOL {
            auto& s = *reinterpret_cast<std::pair<const char*, HWND>*>(lParam);
            char name[64] = {};
            GetClassNameA(child, name, sizeof name);
            if (lstrcmpiA(name, s.first) != 0) return TRUE;
            s.second = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.second;
}

const struct {
    const char* how;
    std::function<void()> press;
} HelpWays[] = {
    {"F1", [] { PressKey(VK_F1); }},
    {"Help > Logic Operators", [] { PressKey('H', {VK_MENU}); PressKey('L'); }},
};

// The build of the program that takes the way of a Windows without a WinHelp
// viewer. What Wine can show of it: HTML Help's window, with the title, the
// tabs, the table of contents and the index it read from Quorvane.chm. What it cannot: the page
// itself, which Wine renders with its Gecko-based mshtml, not installed here
// and turned off (WINEDLLOVERRIDES mshtml=, see run-under-wine): the topic
// pane stays blank, so no test can read which topic it shows. That the window
// opens at all says that the file's map has context 1: asked for a context
// the map lacks, Wine's HTML Help opens no window (HtmlHelpFindsEveryContext
// below), and chm_file_test checks that 1 leads to the operators page.
TEST(Help, WithoutAWinHelpViewerF1AndTheMenuOpenQuorvaneChmInHtmlHelp) {
    HWND engine = StartHelpEngine();
    ASSERT_NE(engine, nullptr);
    const int before = helpRequests;
    App app("quorvane_html_help.exe");
    for (const auto& way : HelpWays) {
        SetForegroundWindow(app.Main());
        way.press();
        HWND viewer = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] {
                viewer = FindProcessWindow(app.ProcessId(), HtmlHelpClass, "Quorvane Help");
                return viewer != nullptr;
            },
            15000))
            << way.how;
        HWND tabs = FindChildOfClass(viewer, "SysTabControl32");
        ASSERT_NE(tabs, nullptr) << way.how;
        EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 2) << way.how;  // Contents and Index
        HWND contents = FindChildOfClass(viewer, "SysTreeView32");
        ASSERT_NE(contents, nullptr) << way.how;
        const std::vector<std::string> topics = {"Logic operators", "The truth table", "Messages", "Keys",
                                                 "The terminal front end"};
        EXPECT_EQ(TreeItems(contents), topics) << way.how;
        // The index (on its tab, not shown): the topics, then every spelling of an operator.
        HWND index = FindChildOfClass(viewer, "SysListView32");
        ASSERT_NE(index, nullptr) << way.how;
        std::vector<std::string> entries = topics;
        for (const char* spelling : {"!", "NOT", "&", "AND", "|", "OR", "^", "XOR", ">", "IMPLIES", "=>", "==>", "=",
                                     "EQUALS", "<=>", "<==>"}) {
            entries.emplace_back(spelling);
        }
        EXPECT_EQ(ListItems(index), entries) << way.how;
        RECT area;
        GetWindowRect(viewer, &area);
        ScreenshotOf(area, std::string("html-help-") + (way.how[0] == 'F' ? "f1" : "menu"));
        PostMessageA(viewer, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(viewer); })) << way.how;
    }
    EXPECT_EQ(helpRequests, before);  // WinHelp was not asked
    DestroyWindow(engine);
}

TEST(Help, WithoutAWinHelpViewerAMissingChmIsSaidInABoxOwnedByTheWindow) {
    const std::string folder = ScratchFolder();
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string source = program;
    source = source.substr(0, source.find_last_of('\\')) + "\\quorvane_html_help.exe";
    ASSERT_TRUE(CopyFileA(source.c_str(), (folder + "\\quorvane_html_help.exe").c_str(), FALSE));
    ASSERT_FALSE(FileExists(folder + "\\Quorvane.chm"));

    App app("quorvane_html_help.exe", folder);
    for (const auto& way : HelpWays) {
        SetForegroundWindow(app.Main());
        way.press();
        const ShownBox box = app.WaitForMessageBox();
        ASSERT_NE(box.window, nullptr) << way.how;
        EXPECT_EQ(box.caption, "Quorvane") << way.how;
        EXPECT_EQ(box.text, "The help file Quorvane.chm was not found. It belongs in the folder of quorvane.exe.")
            << way.how;
        EXPECT_EQ(box.owner, app.Main()) << way.how;
        EXPECT_EQ(FindProcessWindow(app.ProcessId(), HtmlHelpClass, nullptr), nullptr) << way.how;
        PostMessageA(box.window, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(box.window); })) << way.how;
    }
}

// Wine's HTML Help, a reader of its own, finds every topic's context number in
// the built Quorvane.chm, and opens nothing for a number the map lacks.
TEST(Help, HtmlHelpFindsEveryContextOfQuorvaneChm) {
    using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
    HMODULE hhctrl = LoadLibraryExA("hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    ASSERT_NE(hhctrl, nullptr);
    const auto htmlHelp =
        reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(hhctrl, "HtmlHelpA")));
    ASSERT_NE(htmlHelp, nullptr);
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string chm = program;
    chm = chm.substr(0, chm.find_last_of('\\')) + "\\Quorvane.chm";
    constexpr UINT HelpContext = 0x000F, CloseAll = 0x0012;  // HH_HELP_CONTEXT, HH_CLOSE_ALL
    for (DWORD context : {1, 2, 3, 4, 5}) {
        HWND viewer = htmlHelp(GetDesktopWindow(), chm.c_str(), HelpContext, context);
        EXPECT_NE(viewer, nullptr) << context;
        if (viewer) {
            EXPECT_EQ(WindowText(viewer), "Quorvane Help") << context;
        }
        htmlHelp(nullptr, nullptr, CloseAll, 0);
    }
    EXPECT_EQ(htmlHelp(GetDesktopWindow(), chm.c_str(), HelpContext, 6), nullptr);
    htmlHelp(nullptr, nullptr, CloseAll, 0);
}
}  // namespace
