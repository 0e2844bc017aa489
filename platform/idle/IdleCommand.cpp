// The watcher's command line to its run.
#include "platform/idle/IdleCommand.h"

#include <cstdio>

#include "launcher/IdleCommand.h"
#include "launcher/Version.h"
#include "platform/idle/Watcher.h"

namespace sq::idle {

// Carries the idle command line to its outcome: an error message, the help, the version or the
// watcher's run, whose result becomes the exit code.
int RunIdleCommand(const std::vector<std::string>& arguments, const ColorLookup& lookup,
                   const std::function<std::string()>& usage) {
  IdleCommand command;
  if (const std::optional<std::string> error = ReadIdleCommand(arguments, lookup, command)) {
    std::fprintf(stderr, "starquill: %s\n", error->c_str());
    return 1;
  }
  if (command.request == CommandOptions::Request::Help) {
    // The usage text is made only here, when help was asked for, and goes to stdout, unlike
    // errors.
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  if (command.request == CommandOptions::Request::Version) {
    std::printf("%s\n", VersionLine().c_str());
    return 0;
  }
  return RunWatcher(std::chrono::seconds(command.seconds), command.saverOptions);
}

}  // namespace sq::idle
