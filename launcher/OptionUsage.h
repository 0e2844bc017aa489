// The usage text of the setting options, made from their table: one entry per option
// with its value, what it does, what it accepts and the default.
#pragma once

#include <string>

namespace sq {

// Lines of "  --name VALUE   help (range; default ...)", each ending in "\n".
std::string SettingOptionsUsage();

}  // namespace sq
