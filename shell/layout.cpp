/*
 * Places the three controls from the client size: at width 313 the button spans 226 to 307,
 * leaving 6 pixels at the right.
 */
#include "shell/layout.h"

#include "shell/main_window.h"
#include "shell/output_pane.h"

void LayOutControls(int width, int height) {
    const MainWindow& w = Windows();
    MoveWindow(w.inputField, 6, 6, width - 99, 21, TRUE);
    MoveWindow(w.generateButton, width - 87, 4, 81, 25, TRUE);
    MoveWindow(OutputPane(), 6, 35, width - 12, height - 41, TRUE);
}

void SetMinimumSize(MINMAXINFO& limits) {
    limits.ptMinTrackSize.x = 200;
    limits.ptMinTrackSize.y = 250;
}
