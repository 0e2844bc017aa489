// Reading the desktops' inhibitor answers.
#include "platform/idle/InhibitAnswers.h"

#include "platform/idle/ColonList.h"

namespace sq::idle {

// Items are compared whole, so "sleep:idle" blocks idle while an item that merely begins with
// "idle" does not.
bool LogindBlocksIdle(std::string_view operations) {
  return AnyColonItem(operations, [](std::string_view operation) { return operation == "idle"; });
}

bool UserBlocksIdle(const std::vector<LogindInhibitor>& inhibitors, std::uint32_t uid) {
  for (const LogindInhibitor& inhibitor : inhibitors) {
    if (inhibitor.uid == uid && inhibitor.mode == "block" && LogindBlocksIdle(inhibitor.what)) return true;
  }
  return false;
}

// Two missing values give false. An unlocked session with active false still gives true, since
// either reason alone is enough.
bool SessionHoldsOff(std::optional<bool> lockedHint, std::optional<bool> active) {
  return lockedHint.value_or(false) || !active.value_or(true);
}

}  // namespace sq::idle
