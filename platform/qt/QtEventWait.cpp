// The wait on a timerfd watched by Qt's event loop.
#include "platform/qt/QtEventWait.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/linux/MonotonicClock.h"

namespace sq::qt {

QtEventWait::QtEventWait() {
  timerFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timerFd_ >= 0) {
    // The notifier only puts the descriptor in the loop's wait. Its expiry is never
    // read: every wait arms or disarms the timer first, which forgets it, and that
    // saves a system call a frame.
    notifier_ = std::make_unique<QSocketNotifier>(timerFd_, QSocketNotifier::Read);
  } else {
    // The timer's event alone wakes the loop.
    fallback_.setSingleShot(true);
    fallback_.setTimerType(Qt::PreciseTimer);
  }
}

QtEventWait::~QtEventWait() {
  notifier_.reset();
  if (timerFd_ >= 0) close(timerFd_);
}

std::int64_t QtEventWait::NowNs() { return linux::MonotonicNowNs(); }

bool QtEventWait::WaitUntil(std::int64_t deadlineNs) {
  if (deadlineNs <= NowNs()) {
    // Due already: only what is waiting, without sleeping.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return true;
  }
  if (deadlineNs == kNoDeadline) {
    Disarm();
  } else {
    ArmAt(deadlineNs);
  }
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return true;
}

void QtEventWait::ArmAt(std::int64_t deadlineNs) {
  if (timerFd_ < 0) {
    // Whole milliseconds rounded up: never earlier than the deadline.
    const std::int64_t leftNs = std::max<std::int64_t>(0, deadlineNs - NowNs());
    fallback_.start(static_cast<int>((leftNs + 999'999) / 1'000'000));
    return;
  }
  // Arming anew also forgets an expiry not yet read.
  itimerspec deadline{};
  deadline.it_value.tv_sec = static_cast<time_t>(deadlineNs / 1'000'000'000);
  deadline.it_value.tv_nsec = static_cast<long>(deadlineNs % 1'000'000'000);
  timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &deadline, nullptr);
}

void QtEventWait::Disarm() {
  if (timerFd_ < 0) {
    fallback_.stop();
    return;
  }
  const itimerspec off{};
  timerfd_settime(timerFd_, 0, &off, nullptr);
}

}  // namespace sq::qt
