#pragma once
// The bash completion of a command whose options come before its other words:
// it offers the options until the first other word or "--"; for the value of
// an option (the next word, or after "="), the file names where the argument
// is FILE and the values where it lists them ("first-fastest|first-slowest").

#include <string>
#include <vector>

#include "help_layout.h"

std::string RenderBashCompletion(const std::string& command, const std::vector<OptionSpec>& options);
