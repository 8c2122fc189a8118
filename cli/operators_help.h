#pragma once
// The operators topic of the help, as plain text. Made at build time from the
// same source as the window's help file, so the two always agree.

extern const char OperatorsHelp[];
