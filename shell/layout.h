#pragma once
// Where the controls sit: kept in place when the window is resized.

#include <windows.h>

// Field and button along the top, the pane filling the rest, 6-pixel margins.
void LayOutControls(int clientWidth, int clientHeight);

// The smallest size the user can drag the window to: 200 x 250.
void SetMinimumSize(MINMAXINFO& limits);
