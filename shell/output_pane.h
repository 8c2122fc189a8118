#pragma once
// The read-only pane that shows the table: a version 1 rich-text control (class
// "RichEdit", child id 2) in the fixed-pitch font, with a vertical scroll bar,
// no undo history (nothing in it can be edited), and its key events reported to
// the main window so that Tab can leave it.

#include <windows.h>

#include <string_view>

// Creates the pane in parent at its first place, (6, 40) 289 x 265; the layout
// moves it on the first WM_SIZE.
void CreateOutputPane(HWND parent, HINSTANCE instance, HFONT font);

// The pane as it is now: replacing the text replaces the window.
HWND OutputPane();

// Replaces the whole text, however long, shown from its top. A fresh pane takes
// the old one's place (size, tab order, the focus if it had it) and gets the
// text: the control deletes text in time that grows with the square of its
// lines (minutes for a big table under Wine), and a fresh one has none to
// delete. Should the fresh one not be created, the old one gets the text.
void ReplaceOutputText(std::string_view text);
