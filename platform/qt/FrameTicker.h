// The frame tick: the frame at most once per 10 ms (measured from the start of one frame
// to the start of the next), never re-entered, and the thread asleep in the event loop
// in between. It pauses while the application is inactive, but the application counts
// as active from its start: Qt reports it inactive until one of its windows has had the
// focus, which a preview never gets, so only the loss of a focus once held pauses it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace sq {

class FrameTicker final : public QObject {
 public:
  static constexpr int kIntervalMs = 10;

  explicit FrameTicker(std::function<void()> frame);

  // The first frame comes once the event loop runs.
  void Start();
  bool Paused() const { return paused_; }
  std::int64_t Frames() const { return frames_; }

 private:
  void ArmNext();
  void Tick();
  void OnApplicationState(Qt::ApplicationState state);

  std::function<void()> frame_;
  QTimer timer_;
  QElapsedTimer clock_;
  std::int64_t lastStartNs_ = 0;
  std::int64_t frames_ = 0;
  bool started_ = false;
  bool paused_ = false;
  bool hadFocus_ = false;
};

}  // namespace sq
