// The idle watcher's rules over the source's, the inhibitors' and the saver's events.
#include "platform/idle/WatcherRules.h"

#include <algorithm>

namespace sq::idle {

Action WatcherRules::Decide(Millis now, const std::function<Inhibition()>& inhibition) {
  wakeAt_.reset();
  if (!idle_ || showing_) return Action::None;
  if (lastFailure_ && now < *lastFailure_ + kRestartPause) {
    wakeAt_ = *lastFailure_ + kRestartPause;
    return Action::None;
  }
  if (quietUntil_ && now < *quietUntil_) {
    wakeAt_ = *quietUntil_;
    return Action::None;
  }
  const Inhibition held = inhibition();
  if (held != Inhibition::None) {
    heldOff_ = true;
    if (held == Inhibition::Asked) wakeAt_ = now + kDesktopRecheck;
    return Action::None;
  }
  if (heldOff_) {
    // A desktop's inhibit was seen to end: the delay counts from its end.
    heldOff_ = false;
    wakeAt_ = now + delay_;
    return Action::None;
  }
  showing_ = true;
  return Action::StartSaver;
}

Action WatcherRules::Idle(Millis now, const std::function<Inhibition()>& inhibition) {
  idle_ = true;
  heldOff_ = false;
  return Decide(now, inhibition);
}

Action WatcherRules::Active(Millis now) {
  idle_ = false;
  heldOff_ = false;
  wakeAt_.reset();
  // The saver ends on input by itself; the wake-up is for one that does not.
  if (showing_) wakeAt_ = now + kSaverEndGrace;
  return Action::None;
}

Action WatcherRules::InhibitEnded(Millis now) {
  if (!idle_ || showing_ || !heldOff_) return Action::None;
  heldOff_ = false;
  wakeAt_ = now + delay_;
  return Action::None;
}

Action WatcherRules::Woken(Millis now, const std::function<Inhibition()>& inhibition) {
  if (!wakeAt_ || now < *wakeAt_) return Action::None;
  if (showing_ && !idle_) {
    wakeAt_.reset();
    return Action::StopSaver;
  }
  return Decide(now, inhibition);
}

Action WatcherRules::SaverEnded(Millis now, bool failed) {
  showing_ = false;
  if (failed) lastFailure_ = now;
  wakeAt_.reset();
  if (!idle_) return Action::None;
  Millis next = now + delay_;
  if (failed) next = std::max(next, now + kRestartPause);
  wakeAt_ = next;
  return Action::None;
}

void WatcherRules::StartFailed(Millis now) { SaverEnded(now, true); }

Action WatcherRules::CountAgain(Millis now) {
  quietUntil_ = now + delay_;
  if (showing_) return Action::StopSaver;
  if (!idle_) return Action::None;
  heldOff_ = false;
  wakeAt_ = now + delay_;
  return Action::None;
}

}  // namespace sq::idle
