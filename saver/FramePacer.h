// When the saver draws its frames, the same on every platform: at most one frame per
// 10 ms, measured from the start of one frame to the start of the next, and none while
// the application is inactive, while nobody can see the saver, or while the presenter
// cannot take a frame (a compositor that has not yet asked for one). The application counts
// as active from its start (a preview's window is never activated), so only the loss of
// an activation it once had pauses the frames. Visibility is the shell's word: a window
// unmapped or fully covered, a monitor turned off; the saver counts as visible until
// the shell says otherwise. Times are nanoseconds on any monotonic clock; the FrameLoop
// waits until DueNs() or the next event.
#pragma once

#include <cstdint>

namespace sq {

class FramePacer {
 public:
  static constexpr std::int64_t kIntervalNs = 10'000'000;

  // True when a frame may start at `nowNs`: not paused and due. The frame then counts
  // as started at `nowNs`, and the next is due one interval later. A frame that comes
  // late, after a pause for instance, is one frame: none are made up for.
  bool StartFrameIfDue(std::int64_t nowNs);

  // When the next frame is due: 0 (at once) before the first frame.
  std::int64_t DueNs() const { return dueNs_; }
  // No frame until an event ends the pause: inactive, not visible, or the presenter busy.
  bool Paused() const { return inactive_ || !visible_ || !presenterReady_; }

  // The application became active or inactive.
  void ApplicationActive(bool active);
  // One of the application's windows was activated: a later loss of activity pauses.
  void WindowActivated() { hadActivation_ = true; }
  // Whether anybody can see the saver's picture.
  void Visible(bool visible) { visible_ = visible; }
  // Whether the presenter can take a frame now; ready until it says otherwise.
  void PresenterReady(bool ready) { presenterReady_ = ready; }

 private:
  std::int64_t dueNs_ = 0;
  bool inactive_ = false;
  bool hadActivation_ = false;
  bool visible_ = true;
  bool presenterReady_ = true;
};

}  // namespace sq
