// The usage text of the setting options, made from their table: one entry per option
// with its value, what it does, what it accepts and the default.
#pragma once

#include <string>

#include "launcher/SettingOptions.h"

namespace sq {

// The option as the usage shows it: "--stars N", "--fps, --no-fps".
std::string OptionSynopsis(const SettingOption& option);

// What the option does, what it accepts and its default, on one line: "number of stars
// (100 to 2000; default 1000)".
std::string OptionExplanation(const SettingOption& option);

// Lines of "  --name VALUE   help (range; default ...)", each ending in "\n".
std::string SettingOptionsUsage();

}  // namespace sq
