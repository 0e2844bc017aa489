// The command line of the Linux build, option by option: the setting options, --help
// and --version are taken out, and what remains (the mode's own arguments, in order)
// goes on to the mode's rules.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/SettingOptions.h"

namespace sq {

// A switch of the mode's own, passed on as it is, with the value after it when it
// takes one.
struct ModeSwitch {
  std::string_view name;
  bool takesValue;
};

struct CommandOptions {
  enum class Request { Run, Help, Version };
  Request request = Request::Run;
  std::vector<std::string> modeArguments;
  std::vector<SettingChange> changes;
};

// Reads `arguments` (after the program name) from the left. An argument that begins
// with "--" is a mode switch, a setting option (the next argument is its value unless
// it is a Switch, whose "--no-" form turns it off), --help or --version, which ends
// the reading; every other argument is the mode's. Returns the message for an unknown
// option or a missing or bad value (one line, naming the option and what it accepts),
// and leaves `out` alone then.
std::optional<std::string> ReadCommandOptions(const std::vector<std::string>& arguments,
                                              std::span<const ModeSwitch> modeSwitches,
                                              const ColorLookup& lookup, CommandOptions& out);

}  // namespace sq
