// The idle watcher's rules, pure: when the saver is shown, when the delay is counted
// again, and when a saver that failed may start again. The loop tells them what the idle
// source, the inhibitors and the saver did, with the monotonic time; they answer what to
// do, and when to be woken next (one wake-up at most, none while the delay is counted:
// the idle source counts it).
//   - The source says the session has been idle for the delay: the saver starts, unless
//     an inhibitor holds it off or a saver failed less than kRestartPause ago.
//   - An inhibitor held it off: when the inhibit ends (ours say so; a desktop's is asked
//     again every kDesktopRecheck), the delay is counted again from that end.
//   - The saver ended: input that ended it makes the source count again; a saver that
//     ended without input (killed, crashed) is counted again from its end, and one
//     that failed (an exit code other than 0, or a signal) is not started again
//     within kRestartPause of its end.
//   - Input ends every wait. Input while the saver shows ends it; a saver still shown
//     kSaverEndGrace later (hung, or another client took the input) is stopped.
//   - A request to count again (SimulateUserActivity) counts the delay from it, as
//     input does, whatever the source counts: no saver starts within the delay after it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace sq::idle {

using Millis = std::chrono::milliseconds;

inline constexpr Millis kRestartPause = std::chrono::minutes(1);
inline constexpr Millis kDesktopRecheck = std::chrono::seconds(10);
inline constexpr Millis kSaverEndGrace = std::chrono::seconds(2);

// What holds the saver off now: nothing; an inhibit of ours, whose end we are told of;
// a desktop's, which must be asked again.
enum class Inhibition { None, Notified, Asked };

enum class Action { None, StartSaver, StopSaver };

class WatcherRules {
 public:
  explicit WatcherRules(Millis delay) : delay_(delay) {}

  // The source: idle for the delay. `inhibition` is asked only when the saver could start.
  Action Idle(Millis now, const std::function<Inhibition()>& inhibition);
  // The source: input came.
  Action Active(Millis now);
  // The last inhibit of ours ended.
  Action InhibitEnded(Millis now);
  // The wake-up asked for (WakeAt) has come.
  Action Woken(Millis now, const std::function<Inhibition()>& inhibition);
  // The saver started by StartSaver ended; `failed` as in ChildExit::Failed.
  Action SaverEnded(Millis now, bool failed);
  // Someone asked to count from now, as after input (org.freedesktop.ScreenSaver's
  // SimulateUserActivity): a saver shown ends, and none starts within the delay.
  Action CountAgain(Millis now);
  // The saver failed to start at all: counted as a failure.
  void StartFailed(Millis now);

  // A new delay, for what is counted from now on.
  void SetDelay(Millis delay) { delay_ = delay; }

  bool Showing() const { return showing_; }
  // When the loop must call Woken, on the same clock; nothing: no wake-up.
  std::optional<Millis> WakeAt() const { return wakeAt_; }

 private:
  Action Decide(Millis now, const std::function<Inhibition()>& inhibition);

  Millis delay_;
  bool idle_ = false;
  bool showing_ = false;
  bool heldOff_ = false;
  std::optional<Millis> lastFailure_;
  std::optional<Millis> quietUntil_;
  std::optional<Millis> wakeAt_;
};

}  // namespace sq::idle
