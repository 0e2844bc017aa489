// Reading the setting options out of the command line.
#include "launcher/CommandOptions.h"

#include <algorithm>

namespace sq {

// Sorts the arguments in one pass from the left: plain words and mode switches go to
// modeArguments, setting options become changes, and the first problem ends the pass with a
// message. Results gather in a local CommandOptions that is moved to the caller only at the end,
// so an error leaves the caller's object as it was.
std::optional<std::string> ReadCommandOptions(const std::vector<std::string>& arguments,
                                              std::span<const ModeSwitch> modeSwitches,
                                              const ColorLookup& lookup, CommandOptions& out) {
  CommandOptions read;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!argument.starts_with("--")) {
      read.modeArguments.push_back(arguments[i]);
      continue;
    }
    // Arguments after this one are not looked at, so an error further right goes unreported.
    if (argument == "--help" || argument == "--version") {
      read.request = argument == "--help" ? CommandOptions::Request::Help : CommandOptions::Request::Version;
      break;
    }
    // Mode switches are matched before setting options, so a name found in both goes to the mode.
    const auto modeSwitch = std::find_if(modeSwitches.begin(), modeSwitches.end(),
                                         [&](const ModeSwitch& s) { return s.name == argument; });
    if (modeSwitch != modeSwitches.end()) {
      read.modeArguments.push_back(arguments[i]);
      if (modeSwitch->takesValue && i + 1 < arguments.size()) read.modeArguments.push_back(arguments[++i]);
      continue;
    }

    const std::string_view name = argument.substr(2);
    if (const SettingOption* option = FindSettingOption(name)) {
      if (option->kind == OptionKind::Switch) {
        read.changes.push_back({option, OptionValue{1, {}}});
        continue;
      }
      if (i + 1 >= arguments.size()) return std::string(argument) + " needs a value: " + AcceptedValues(*option);
      // The next argument is taken as the value even when it begins with "--".
      std::optional<OptionValue> value = ReadOptionValue(*option, arguments[++i], lookup);
      if (!value) return std::string(argument) + ": '" + arguments[i] + "' is not " + AcceptedValues(*option);
      read.changes.push_back({option, std::move(*value)});
      continue;
    }
    // Reached only when the full name matched no option, so an option whose own name starts with
    // "no-" wins.
    if (name.starts_with("no-")) {
      const SettingOption* option = FindSettingOption(name.substr(3));
      if (option != nullptr && option->kind == OptionKind::Switch) {
        read.changes.push_back({option, OptionValue{0, {}}});
        continue;
      }
    }
    return "unknown option " + std::string(argument) + " (starquill --help lists the options)";
  }
  out = std::move(read);
  return std::nullopt;
}

}  // namespace sq
