#include "shell/save_output.h"

#include <commdlg.h>
#include <richedit.h>

#include "shell/file_replace.h"
#include "shell/main_window.h"
#include "shell/output_pane.h"
#include "shell/window_shell.h"

namespace {
constexpr char WriteError[] = "There was an error writing to the file.";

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

// The pane's text in place of the file's; false, the file as it was, when any
// step failed.
bool WritePane(const char* name) {
    FileReplacement file(name);
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&file), 0, WriteStreamChunk};
    SendMessageA(OutputPane(), EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    return file.Commit();
}
}  // namespace

DWORD CALLBACK WriteStreamChunk(DWORD_PTR cookie, LPBYTE buffer, LONG length, LONG* written) {
    FileReplacement& file = *reinterpret_cast<FileReplacement*>(cookie);
    *written = static_cast<LONG>(file.Write(buffer, static_cast<DWORD>(length)));
    return *written == length ? 0 : 1;
}

void SaveOutput() {
    char name[261] = "Output1.txt";  // proposed afresh every time
    if (!AskFileName(name)) return;
    if (!WritePane(name)) ShowWarning(WarningOwner::MainWindow, WriteError);
}
