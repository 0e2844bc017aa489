// The idle watcher's command line:
//   --idle SECONDS [setting options]
// watches the session and shows the saver after SECONDS (1 to 86400) without input;
// the setting options go on to each saver it shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/CommandOptions.h"
#include "launcher/SettingOptions.h"

namespace sq {

inline constexpr std::string_view kIdleSwitch = "--idle";
inline constexpr int kIdleMinSeconds = 1;
inline constexpr int kIdleMaxSeconds = 86400;

struct IdleCommand {
  CommandOptions::Request request = CommandOptions::Request::Run;
  int seconds = 0;
  // The setting options as given, checked: the saver's command line after "/s".
  std::vector<std::string> saverOptions;
};

// A delay in seconds written as digits only, in range; nothing otherwise.
std::optional<int> ReadIdleSeconds(std::string_view text);

// True when the arguments (after the program name) ask for the idle watcher.
bool IsIdleCommand(const std::vector<std::string>& arguments);

// Reads the watcher's arguments (the first one is --idle). Returns the message for a
// missing or bad delay, an unknown or bad option, or an argument that is no setting
// option (one line), and leaves `out` alone then. --help or --version anywhere after
// the delay asks for that instead.
std::optional<std::string> ReadIdleCommand(const std::vector<std::string>& arguments, const ColorLookup& lookup,
                                           IdleCommand& out);

}  // namespace sq
