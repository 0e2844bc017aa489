// The frame tick: the frame when the FramePacer says it is due, never re-entered, and
// the thread asleep in the event loop in between. A timerfd with an absolute deadline
// wakes the loop to the microsecond; a Qt timer, whose deadlines are whole milliseconds
// rounded up, cost up to a fifth of the frames. Qt reports the application inactive
// until one of its windows has had the focus, which the pacer's rule allows for.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

#include "saver/FramePacer.h"

namespace sq::qt {

class FrameTimer final : public QObject {
 public:
  explicit FrameTimer(std::function<void()> frame);
  ~FrameTimer() override;
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  // The first frame comes once the event loop runs.
  void Start();
  bool Paused() const { return pacer_.Paused(); }
  std::int64_t Frames() const { return frames_; }
  // Seconds from the first frame's start to the latest one's.
  double Seconds() const { return frames_ > 0 ? static_cast<double>(lastStartNs_ - firstStartNs_) / 1e9 : 0.0; }

 private:
  void ArmAt(std::int64_t deadlineNs);  // on the monotonic clock
  void Disarm();
  void Tick();
  void OnApplicationState(Qt::ApplicationState state);

  std::function<void()> frame_;
  FramePacer pacer_;
  int timerFd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer fallback_;  // when no timerfd can be had
  std::int64_t firstStartNs_ = 0;
  std::int64_t lastStartNs_ = 0;
  std::int64_t frames_ = 0;
  bool started_ = false;
};

}  // namespace sq::qt
