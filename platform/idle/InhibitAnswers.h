// What the desktops' inhibitor answers mean for the saver, read from plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sq::idle {

// gnome-session's inhibit flag for "idle" (IsInhibited, InhibitedActions).
inline constexpr std::uint32_t kGnomeInhibitIdle = 8;
// PowerDevil's policy agent: its ChangeScreenSettings policy.
inline constexpr std::uint32_t kPowerDevilScreenSettings = 4;

// logind's inhibited operations, separated by ':'. True when one is exactly "idle".
bool LogindBlocksIdle(std::string_view operations);

// One of logind's inhibitors (ListInhibitors: what, who, why, mode, uid, pid).
struct LogindInhibitor {
  std::string what;
  std::string mode;
  std::uint32_t uid = 0;
};

// An idle inhibitor of `uid`'s in block mode holds the saver off; another user's (a
// session behind this one, a service of the system's) does not.
bool UserBlocksIdle(const std::vector<LogindInhibitor>& inhibitors, std::uint32_t uid);

// A logind session whose screen is locked (LockedHint), or that is not in front
// (Active false: another user's session is), holds the saver off. A value logind did
// not give holds nothing.
bool SessionHoldsOff(std::optional<bool> lockedHint, std::optional<bool> active);

}  // namespace sq::idle
