// When the saver draws its frames, the same on every platform: at most one frame per
// 10 ms, measured from the start of one frame to the start of the next, and no more
// often than the display refreshes, where the platform knows its rate; none while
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
  // as started at `nowNs`. The interval is the longer of 10 ms and the display's
  // refresh. A frame less than an interval late keeps the step: the next is due one
  // interval after this one was due (so late wake-ups on a busy machine do not slow the
  // rate below the display's), yet never sooner than 10 ms after this start. The first
  // frame, or one later than that (after a pause, for instance), is one frame: none are
  // made up for, and the next is due one interval after its start.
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
  // The display's time from one refresh to the next; 0 or less while unknown. It counts
  // from the next frame on.
  void DisplayInterval(std::int64_t ns) { displayIntervalNs_ = ns; }

 private:
  std::int64_t dueNs_ = 0;
  std::int64_t displayIntervalNs_ = 0;
  bool inactive_ = false;
  bool hadActivation_ = false;
  bool visible_ = true;
  bool presenterReady_ = true;
};

}  // namespace sq
