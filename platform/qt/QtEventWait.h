// The frame loop's wait on Linux. While frames run, the events that have come are
// handled and the thread then sleeps until the next frame is due, to the microsecond,
// without Qt's event loop: waking that loop for every frame through a descriptor it
// watches (a timerfd) cost a system call to arm it and the notifier's dispatch through
// Qt, a tenth of the saver's own time. An event that comes during the sleep waits for
// the next frame, at most one frame interval (a display refresh, or 10 ms). With no
// deadline (paused) Qt's loop sleeps until an event comes.
#pragma once

#include <QObject>

#include <cstdint>

#include "saver/EventWait.h"

namespace sq::qt {

class QtEventWait final : public QObject, public EventWait {
 public:
  // CLOCK_MONOTONIC.
  std::int64_t NowNs() override;
  // Qt's events and the deadline; it never ends the loop itself (Qt's windows end it
  // through the saver window's close).
  bool WaitUntil(std::int64_t deadlineNs) override;
};

}  // namespace sq::qt
