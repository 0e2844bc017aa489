// A single-shot precise timer, armed after each frame for the rest of the interval.
#include "platform/qt/FrameTicker.h"

#include <QGuiApplication>

#include <algorithm>
#include <utility>

namespace sq {

FrameTicker::FrameTicker(std::function<void()> frame) : frame_(std::move(frame)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  if (qGuiApp != nullptr)
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { OnApplicationState(state); });
}

void FrameTicker::Start() {
  started_ = true;
  clock_.start();
  lastStartNs_ = -std::int64_t{kIntervalMs} * 1000000;
  if (!paused_) ArmNext();
}

void FrameTicker::ArmNext() {
  // Whole milliseconds rounded up, so no two frames start less than the interval apart;
  // after a frame that took longer, the next comes as soon as the loop is idle.
  const std::int64_t leftNs = lastStartNs_ + std::int64_t{kIntervalMs} * 1000000 - clock_.nsecsElapsed();
  timer_.start(static_cast<int>(std::max<std::int64_t>(0, (leftNs + 999999) / 1000000)));
}

void FrameTicker::Tick() {
  if (paused_) return;
  lastStartNs_ = clock_.nsecsElapsed();
  ++frames_;
  frame_();
  ArmNext();
}

void FrameTicker::OnApplicationState(Qt::ApplicationState state) {
  if (state == Qt::ApplicationActive) {
    hadFocus_ = true;
    if (paused_) {
      paused_ = false;
      if (started_) ArmNext();
    }
  } else if (hadFocus_ && !paused_) {
    paused_ = true;
    timer_.stop();
  }
}

}  // namespace sq
