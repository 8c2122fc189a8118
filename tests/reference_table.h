#pragma once
// The table as the faithful evaluator makes it: the text copied afresh and
// evaluated once per row, exactly the builder's original algorithm. It is the
// reference that the fast builder is compared with, table for table.

#include <string>

#include "recording_shell.h"

// What BuildTable(text) must show: the same warnings and the same pane texts.
RecordingShell ReferenceBuild(std::string text);
