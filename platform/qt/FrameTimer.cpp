// The frame timer on a timerfd watched by the Qt event loop.
#include "platform/qt/FrameTimer.h"

#include <QGuiApplication>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace sq::qt {

namespace {

std::int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

FrameTimer::FrameTimer(std::function<void()> frame) : frame_(std::move(frame)) {
  timerFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timerFd_ >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(timerFd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Tick(); });
  } else {
    fallback_.setSingleShot(true);
    fallback_.setTimerType(Qt::PreciseTimer);
    connect(&fallback_, &QTimer::timeout, this, [this] { Tick(); });
  }
  if (qGuiApp != nullptr)
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { OnApplicationState(state); });
}

FrameTimer::~FrameTimer() {
  notifier_.reset();
  if (timerFd_ >= 0) close(timerFd_);
}

void FrameTimer::Start() {
  started_ = true;
  if (!pacer_.Paused()) ArmAt(NowNs());
}

void FrameTimer::ArmAt(std::int64_t deadlineNs) {
  if (timerFd_ < 0) {
    // Whole milliseconds rounded up: never earlier than the deadline.
    const std::int64_t leftNs = std::max<std::int64_t>(0, deadlineNs - NowNs());
    fallback_.start(static_cast<int>((leftNs + 999'999) / 1'000'000));
    return;
  }
  // A deadline already past (or now) fires at once; a zero time would disarm instead.
  itimerspec deadline{};
  deadline.it_value.tv_sec = static_cast<time_t>(deadlineNs / 1'000'000'000);
  deadline.it_value.tv_nsec = static_cast<long>(deadlineNs % 1'000'000'000);
  if (deadline.it_value.tv_sec == 0 && deadline.it_value.tv_nsec == 0) deadline.it_value.tv_nsec = 1;
  timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &deadline, nullptr);
}

void FrameTimer::Disarm() {
  if (timerFd_ < 0) {
    fallback_.stop();
    return;
  }
  const itimerspec off{};
  timerfd_settime(timerFd_, 0, &off, nullptr);
}

void FrameTimer::Tick() {
  if (timerFd_ >= 0) {
    std::uint64_t expirations = 0;
    if (read(timerFd_, &expirations, sizeof expirations) != sizeof expirations) return;  // not due
  }
  const std::int64_t now = NowNs();
  if (!pacer_.StartFrameIfDue(now)) {
    // Paused, or woken before the due time: then wait again rather than stall.
    if (!pacer_.Paused()) ArmAt(pacer_.DueNs());
    return;
  }
  lastStartNs_ = now;
  if (frames_++ == 0) firstStartNs_ = lastStartNs_;
  // Armed before the frame: the next one starts a whole interval after this one's start,
  // or, after a frame that took longer, as soon as the loop is idle again. The frame runs
  // no event loop, so the tick cannot come inside it.
  ArmAt(pacer_.DueNs());
  frame_();
}

void FrameTimer::OnApplicationState(Qt::ApplicationState state) {
  const bool wasPaused = pacer_.Paused();
  pacer_.ApplicationActive(state == Qt::ApplicationActive);
  if (wasPaused && !pacer_.Paused() && started_) ArmAt(frames_ > 0 ? pacer_.DueNs() : NowNs());
  if (!wasPaused && pacer_.Paused()) Disarm();
}

}  // namespace sq::qt
