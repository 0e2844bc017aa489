// The loop: wait, then a frame when one is due.
#include "saver/FrameLoop.h"

#include "saver/SaverWindow.h"

namespace sq {

void FrameLoop::Run() {
  while (!window_.Closed()) {
    // Paused, the loop sleeps until an event ends the pause.
    const std::int64_t deadline = pacer_.Paused() ? EventWait::kNoDeadline : pacer_.DueNs();
    if (!events_.WaitUntil(deadline)) return;
    if (window_.Closed()) return;
    const std::int64_t now = events_.NowNs();
    // The display's rate as known now sets when the frame after this one is due.
    if (refresh_ != nullptr && !pacer_.Paused() && now >= pacer_.DueNs()) pacer_.DisplayInterval(refresh_->IntervalNs());
    if (!pacer_.StartFrameIfDue(now)) continue;
    report_.FrameStarted(now);
    window_.DrawFrame();
  }
}

}  // namespace sq
