// The frame loop's wait on Linux: Qt's event loop runs until the next frame is due or
// an event has come. A timerfd with an absolute deadline wakes the loop to the
// microsecond; a Qt timer, whose deadlines are whole milliseconds rounded up, cost up
// to a fifth of the frames. The thread sleeps in between.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdint>
#include <memory>

#include "saver/EventWait.h"

namespace sq::qt {

class QtEventWait final : public QObject, public EventWait {
 public:
  QtEventWait();
  ~QtEventWait() override;
  QtEventWait(const QtEventWait&) = delete;
  QtEventWait& operator=(const QtEventWait&) = delete;

  // CLOCK_MONOTONIC.
  std::int64_t NowNs() override;
  // Qt's events and the deadline; it never ends the loop itself (Qt's windows end it
  // through the saver window's close).
  bool WaitUntil(std::int64_t deadlineNs) override;

 private:
  void ArmAt(std::int64_t deadlineNs);
  void Disarm();

  int timerFd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer fallback_;  // when no timerfd can be had
};

}  // namespace sq::qt
