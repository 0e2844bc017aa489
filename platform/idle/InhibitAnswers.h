// What the desktops' inhibitor answers mean for the saver, and which inhibit counts.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/idle/WatcherRules.h"

namespace sq::idle {

// gnome-session's inhibit flag for "idle" (IsInhibited, InhibitedActions).
inline constexpr std::uint32_t kGnomeInhibitIdle = 8;

// logind's BlockInhibited: the inhibited operations, separated by ':'. True when one of
// them is exactly "idle".
bool LogindBlocksIdle(std::string_view blockInhibited);

// Holds the saver off: an inhibit of our own service (whose end we hear of) and the
// desktop's inhibitors (asked again later). A desktop's answer wins: only asking again
// can tell its end.
Inhibition CombineInhibitions(bool ours, bool desktops);

}  // namespace sq::idle
