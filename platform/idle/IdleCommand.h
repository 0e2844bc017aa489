// `starquill --idle SECONDS [setting options]`: reads the command line and runs the
// watcher. The program's main() hands it the command line when IsIdleCommand says so.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "launcher/SettingOptions.h"

namespace sq::idle {

// `arguments` without the program name; `usage` makes --help's text. Returns the exit
// code: 0, or 1 for a bad command line or no idle source.
int RunIdleCommand(const std::vector<std::string>& arguments, const ColorLookup& lookup,
                   const std::function<std::string()>& usage);

}  // namespace sq::idle
