#pragma once
// The bash completion of a command whose options come before its other words:
// it offers the options until the first other word or "--", and after an
// option that takes a FILE, the file names.

#include <string>
#include <vector>

#include "help_layout.h"

std::string RenderBashCompletion(const std::string& command, const std::vector<OptionSpec>& options);
