// When the saver draws its frames, the same on every platform: at most one frame per
// 10 ms, measured from the start of one frame to the start of the next, and none while
// the application is inactive. The application counts as active from its start (a
// preview's window is never activated), so only the loss of an activation it once had
// pauses the frames. Times are nanoseconds on any monotonic clock; the FrameLoop waits
// until DueNs() or the next event.
#pragma once

#include <cstdint>

namespace sq {

class FramePacer {
 public:
  static constexpr std::int64_t kIntervalNs = 10'000'000;

  // True when a frame may start at `nowNs`: not paused and due. The frame then counts
  // as started at `nowNs`, and the next is due one interval later.
  bool StartFrameIfDue(std::int64_t nowNs);

  // When the next frame is due: 0 (at once) before the first frame.
  std::int64_t DueNs() const { return dueNs_; }
  bool Paused() const { return paused_; }

  // The application became active or inactive.
  void ApplicationActive(bool active);
  // One of the application's windows was activated: a later loss of activity pauses.
  void WindowActivated() { hadActivation_ = true; }

 private:
  std::int64_t dueNs_ = 0;
  bool paused_ = false;
  bool hadActivation_ = false;
};

}  // namespace sq
