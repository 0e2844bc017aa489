// Where the watcher learns that the session is idle: a Wayland protocol, GNOME's idle
// monitor or the X server. A source reports Idle once the session has had no input for
// the delay it was made with, then Active on the next input. The loop polls its
// descriptor (when it has one), calls Prepare before each sleep and Dispatch after it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/idle/WatcherRules.h"

namespace sq::idle {

enum class IdleEvent { Idle, Active };

class IdleSource {
 public:
  virtual ~IdleSource() = default;

  // The descriptor to poll for POLLIN, or -1 (its events come through the session bus).
  virtual int Fd() const = 0;
  // Before the loop sleeps: appends to `events` what the source already knows (what
  // came while it opened, or was read while waiting for something else), so that the
  // loop does not sleep past it. False: the session has gone.
  virtual bool Prepare(std::vector<IdleEvent>& /*events*/) { return true; }
  // After the sleep, with what poll reported for Fd() (0 when nothing or no descriptor).
  // Appends what happened to `events`. False: the session has gone.
  virtual bool Dispatch(short revents, Millis now, std::vector<IdleEvent>& events) = 0;
  // When Dispatch must run though the descriptor stays quiet; nothing: never.
  virtual std::optional<Millis> DeadlineAt() const { return std::nullopt; }
  // Look again now: after the saver ended, or at a wake-up of the rules.
  virtual void Resync(Millis /*now*/, std::vector<IdleEvent>& /*events*/) {}
  // Count the delay again from now, where the source can (SimulateUserActivity).
  virtual void SimulateActivity() {}
  // The one line for a session that has gone (no "starquill: ").
  virtual std::string GoneLine() const = 0;
};

// The monotonic clock the loop and the sources share.
Millis MonotonicNow();

}  // namespace sq::idle
