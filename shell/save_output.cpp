#include "shell/save_output.h"

#include <commdlg.h>
#include <richedit.h>

#include "shell/main_window.h"
#include "shell/output_pane.h"
#include "shell/window_shell.h"

namespace {
constexpr char WriteError[] = "There was an error writing to the file.";

struct StreamTarget {
    HANDLE file;
    bool failed;
};

// Fills name with the chosen file; false when the user cancels.
bool AskFileName(char (&name)[261]) {
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = Windows().window;
    dialog.lpstrFilter = "Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";
    dialog.nFilterIndex = 0;
    dialog.lpstrFile = name;
    dialog.nMaxFile = sizeof name;
    dialog.lpstrTitle = "Save Output File...";
    dialog.lpstrDefExt = "txt";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN | OFN_ENABLESIZING;
    return GetSaveFileNameA(&dialog) != FALSE;
}
}  // namespace

DWORD CALLBACK WriteStreamChunk(DWORD_PTR cookie, LPBYTE buffer, LONG length, LONG* written) {
    StreamTarget& target = *reinterpret_cast<StreamTarget*>(cookie);
    DWORD count = 0;
    const BOOL ok = WriteFile(target.file, buffer, static_cast<DWORD>(length), &count, nullptr);
    *written = static_cast<LONG>(count);
    if (ok && count == static_cast<DWORD>(length)) return 0;
    target.failed = true;
    return 1;
}

void SaveOutput() {
    char name[261] = "Output1.txt";  // proposed afresh every time
    if (!AskFileName(name)) return;

    HANDLE file = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ShowWarning(WarningOwner::MainWindow, WriteError);
        return;
    }
    StreamTarget target = {file, false};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&target), 0, WriteStreamChunk};
    SendMessageA(OutputPane(), EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    // A short file must not pass for a saved table.
    if (!CloseHandle(file) || target.failed) ShowWarning(WarningOwner::MainWindow, WriteError);
}
