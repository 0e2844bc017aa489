// The wait: Qt's waiting events, then a sleep until the deadline.
#include "platform/qt/QtEventWait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include <time.h>

#include <cstdint>

#include "platform/linux/MonotonicClock.h"

namespace sq::qt {

std::int64_t QtEventWait::NowNs() { return linux::MonotonicNowNs(); }

bool QtEventWait::WaitUntil(std::int64_t deadlineNs) {
  if (deadlineNs == kNoDeadline) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
  }
  // Only what is waiting, without sleeping in Qt's loop.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (deadlineNs <= NowNs()) return true;
  // Qt sends what its X connection holds (the window's own requests) when its loop is
  // about to block: this thread is about to sleep, so it is told so.
  if (QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher()) emit dispatcher->aboutToBlock();
  const timespec due{static_cast<time_t>(deadlineNs / 1'000'000'000), static_cast<long>(deadlineNs % 1'000'000'000)};
  // A signal ends the sleep early (SIGTERM's handler has then queued its event for Qt):
  // the loop comes back at once.
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
  return true;
}

}  // namespace sq::qt
