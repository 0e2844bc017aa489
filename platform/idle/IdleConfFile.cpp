// Finds and reads the idle watcher's settings file.
#include "platform/idle/IdleConfFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "launcher/IdleCommand.h"
#include "launcher/IdleConf.h"

namespace sq::idle {

namespace {

// A settings file is a few lines; more than this is not one.
constexpr std::streamsize kLongestFile = 64 * 1024;

// Finds idle.conf under the user's configuration folder and reads the delay from it.
// ReadIdleConfFile returns the seconds or, on each failure, nothing and a message in `problem`,
// which stays untouched on success.
std::optional<std::string> ConfPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A set XDG_CONFIG_HOME decides alone: HOME is not tried when the file is absent there.
  if (config != nullptr && *config != '\0') return std::string(config) + "/starquill/idle.conf";
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::string(home) + "/.config/starquill/idle.conf";
}

}  // namespace

std::optional<int> ReadIdleConfFile(std::string& problem) {
  const std::optional<std::string> path = ConfPath();
  if (!path) {
    problem = "no settings file: neither XDG_CONFIG_HOME nor HOME is set";
    return std::nullopt;
  }
  std::ifstream file(*path, std::ios::binary);
  if (!file) {
    problem = "cannot read " + *path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(kLongestFile), '\0');
  file.read(text.data(), kLongestFile);
  // A file shorter than the buffer leaves the stream in a failed state, so gcount, not the stream,
  // tells what arrived; the rest of the buffer is cut off.
  text.resize(static_cast<std::size_t>(file.gcount()));
  const std::optional<int> seconds = ReadIdleConf(text);
  if (!seconds)
    problem = *path + " sets no delay (" + std::string(kIdleConfKey) + "=" + std::to_string(kIdleMinSeconds) +
              " to " + std::to_string(kIdleMaxSeconds) + ")";
  return seconds;
}

}  // namespace sq::idle
