// The frame pacing rule.
#include "saver/FramePacer.h"

#include <algorithm>

namespace sq {

bool FramePacer::StartFrameIfDue(std::int64_t nowNs) {
  if (Paused() || nowNs < dueNs_) return false;
  const std::int64_t interval = std::max(kIntervalNs, displayIntervalNs_);
  // A wake-up a little late keeps the display's step; the first frame, or one after a
  // pause, begins a new one.
  const bool inStep = dueNs_ != 0 && nowNs - dueNs_ < interval;
  dueNs_ = inStep ? std::max(dueNs_ + interval, nowNs + kIntervalNs) : nowNs + interval;
  return true;
}

void FramePacer::ApplicationActive(bool active) {
  if (active) {
    hadActivation_ = true;
    inactive_ = false;
  } else if (hadActivation_) {
    inactive_ = true;
  }
}

}  // namespace sq
