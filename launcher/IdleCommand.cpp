// Reads the idle watcher's delay and checks the setting options it passes on.
#include "launcher/IdleCommand.h"

#include <charconv>

namespace sq {
namespace {

// Reads the watcher's command line in two steps: the delay is parsed here, and the remaining
// arguments go through ReadCommandOptions to be checked. The checked words are then kept as text
// rather than as parsed changes, since they are handed on to another command line. Both messages
// about the delay take their range from this helper.
std::string DelayRange() {
  return "seconds, " + std::to_string(kIdleMinSeconds) + " to " + std::to_string(kIdleMaxSeconds);
}

}  // namespace

std::optional<int> ReadIdleSeconds(std::string_view text) {
  // from_chars would accept a leading minus, so the first character must be a digit.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text such as "90s" stops the parse early and is refused, as is a number too large for int.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < kIdleMinSeconds || value > kIdleMaxSeconds) return std::nullopt;
  return value;
}

bool IsIdleCommand(const std::vector<std::string>& arguments) {
  return !arguments.empty() && arguments.front() == kIdleSwitch;
}

std::optional<std::string> ReadIdleCommand(const std::vector<std::string>& arguments, const ColorLookup& lookup,
                                           IdleCommand& out) {
  IdleCommand read;
  if (arguments.size() < 2) return std::string(kIdleSwitch) + " needs a value: " + DelayRange();
  const std::string& delay = arguments[1];
  // Help or version may stand in the delay's place, so this test comes before the number is read.
  if (delay == "--help" || delay == "--version") {
    read.request = delay == "--help" ? CommandOptions::Request::Help : CommandOptions::Request::Version;
    out = std::move(read);
    return std::nullopt;
  }
  const std::optional<int> seconds = ReadIdleSeconds(delay);
  if (!seconds) return std::string(kIdleSwitch) + ": '" + delay + "' is not " + DelayRange();
  read.seconds = *seconds;

  const std::vector<std::string> rest(arguments.begin() + 2, arguments.end());
  CommandOptions options;
  // With no mode switches passed, an unknown "--" argument is an error, and a plain word lands in
  // modeArguments, which is refused below.
  if (std::optional<std::string> error = ReadCommandOptions(rest, {}, lookup, options)) return error;
  if (!options.modeArguments.empty())
    return std::string(kIdleSwitch) + " takes only setting options after the delay, not '" +
           options.modeArguments.front() + "'";
  read.request = options.request;
  // Reading stops at --help or --version, so these words are checked to the end only when request
  // is Run.
  read.saverOptions = rest;
  out = std::move(read);
  return std::nullopt;
}

}  // namespace sq
