#pragma once
// quorvane-cli --help: the front end's topic of the help, then its operators
// topic, as plain text. Made at build time from the same source as the window's
// help file, so the two always agree.

extern const char CliHelp[];
