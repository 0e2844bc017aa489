// Reading the desktops' inhibitor answers.
#include "platform/idle/InhibitAnswers.h"

namespace sq::idle {

bool LogindBlocksIdle(std::string_view blockInhibited) {
  while (!blockInhibited.empty()) {
    const std::size_t colon = blockInhibited.find(':');
    if (blockInhibited.substr(0, colon) == "idle") return true;
    if (colon == std::string_view::npos) break;
    blockInhibited.remove_prefix(colon + 1);
  }
  return false;
}

Inhibition CombineInhibitions(bool ours, bool desktops) {
  if (desktops) return Inhibition::Asked;
  return ours ? Inhibition::Notified : Inhibition::None;
}

}  // namespace sq::idle
