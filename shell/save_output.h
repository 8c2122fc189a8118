#pragma once
// File > Save Output: asks for a file name and writes the output pane's plain
// text to it, byte for byte, replacing the file in one step (file_replace.h):
// a save that fails says so and leaves the file as it was.

#include <windows.h>

void SaveOutput();

// The pane's stream-out callback: writes one chunk to the FileReplacement of
// the cookie. Returns 0 when every byte was written, 1 to stop the stream.
DWORD CALLBACK WriteStreamChunk(DWORD_PTR cookie, LPBYTE buffer, LONG length, LONG* written);
