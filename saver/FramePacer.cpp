// The frame pacing rule.
#include "saver/FramePacer.h"

namespace sq {

bool FramePacer::StartFrameIfDue(std::int64_t nowNs) {
  if (Paused() || nowNs < dueNs_) return false;
  dueNs_ = nowNs + kIntervalNs;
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
