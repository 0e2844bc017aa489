// The frame pacing rule.
#include "saver/FramePacer.h"

namespace sq {

bool FramePacer::StartFrameIfDue(std::int64_t nowNs) {
  if (paused_ || nowNs < dueNs_) return false;
  dueNs_ = nowNs + kIntervalNs;
  return true;
}

void FramePacer::ApplicationActive(bool active) {
  if (active) {
    hadActivation_ = true;
    paused_ = false;
  } else if (hadActivation_) {
    paused_ = true;
  }
}

}  // namespace sq
