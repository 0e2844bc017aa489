// One idle watcher a session: the watcher owns a name on the session bus
// (org.miravane.Starquill.IdleWatcher) for as long as it runs, taken without replacing
// its owner and without queueing for it. The switch finds the running watcher by it.
#pragma once

#include <sys/types.h>

#include <optional>

#include "platform/idle/Bus.h"

namespace sq::idle {

inline constexpr const char* kWatcherBusName = "org.miravane.Starquill.IdleWatcher";

struct OtherWatcher {
  // Its process, where the bus tells it.
  std::optional<pid_t> pid;
};

// Takes the name on `bus`. Returns the watcher that owns it already, or nothing when
// the name is ours now (or the bus refused for another reason: the watcher then runs).
std::optional<OtherWatcher> TakeWatcherName(Bus& bus);

}  // namespace sq::idle
