#pragma once
// The text of quorvane-cli --help.

extern const char Usage[];
