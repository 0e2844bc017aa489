// What the frame loop needs from a platform's event loop: a monotonic clock, and a
// wait that sleeps until a time or the next event and handles the events. Windows
// waits on its message queue, X11 in Qt's event loop, Wayland in poll() on the
// compositor's connection; all wake to the microsecond.
#pragma once

#include <cstdint>
#include <limits>

namespace sq {

class EventWait {
 public:
  // A deadline that never comes: only an event ends the wait.
  static constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();

  virtual ~EventWait() = default;

  // Nanoseconds on a monotonic clock, the clock of the deadlines.
  virtual std::int64_t NowNs() = 0;

  // Handles the events that are waiting. When there were none and `deadlineNs` has not
  // come, sleeps until it comes or an event arrives, and handles what arrived. It may
  // return early with nothing handled (a platform that polls for something). False
  // when the platform's events have ended: the window has gone, and the loop is over.
  virtual bool WaitUntil(std::int64_t deadlineNs) = 0;
};

}  // namespace sq
