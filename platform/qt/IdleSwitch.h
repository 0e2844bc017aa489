// Runs the switch starquill-idle, which alone knows how the idle watcher is turned on
// and off: the dialog asks it for `status` and tells it `on SECONDS` or `off`. The
// switch is the one beside the program, else the one on PATH.
#pragma once

#include <string>
#include <vector>

namespace sq::qt {

struct IdleSwitchRun {
  enum class Outcome { Done, Failed, Missing };
  Outcome outcome = Outcome::Missing;
  std::string output;   // what it printed, when Done
  std::string failure;  // when Failed: its last line on stderr, or how it ended
};

// Runs the switch with `arguments` as they are (no shell), waiting at most a few
// seconds; one that does not end by then is killed and counts as Failed. Done means
// exit code 0.
IdleSwitchRun RunIdleSwitch(const std::vector<std::string>& arguments);

}  // namespace sq::qt
