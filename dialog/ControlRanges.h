// How the dialog's track bars and spin edit bring a value into their range: a track
// bar's keys, and the spin edit's text, which may hold any number while it is typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/SettingRow.h"

namespace sq {

struct TrackBarRange {
  std::int32_t min;
  std::int32_t max;
  std::int32_t lineStep;  // arrow keys
  std::int32_t pageStep;  // Page Up / Page Down, clicks beside the thumb
  std::int32_t tickFrequency;
};

// The keys a track bar answers, and where each moves it, as the Windows track bar does:
// Left and Up lower the position by the arrow step, Right and Down raise it; Page Up
// lowers it by the page step, Page Down raises it; Home and End go to the bounds.
enum class TrackBarKey : std::uint8_t { Left, Right, Up, Down, PageUp, PageDown, Home, End };
std::int32_t TrackBarKeyPosition(const TrackBarRange& range, std::int32_t position, TrackBarKey key);

// The number a spin edit's text holds: optional leading spaces, an optional sign and
// decimal digits, nothing else. Digits beyond the 32-bit range saturate, so a long
// number still counts as a number on its side of the range.
std::optional<std::int64_t> SpinTextNumber(std::string_view text);

// The spin edit's value: its number brought into the range, or the range's low end
// when the text holds no number.
std::int32_t SpinEditValue(const SettingRange& range, std::string_view text);

// The spin edit's value after `steps` arrow steps (up positive): the steps count from
// the number the text holds, or from the low end when it holds none, and the sum is
// brought into range, so over 100..2000 "50" and one step up give 100, "5000" and one
// step down 2000.
std::int32_t SpinStepValue(const SettingRange& range, std::string_view text, std::int32_t steps);

// The text the spin edit shows for a value set from outside (brought into range).
std::string SpinEditText(const SettingRange& range, std::int32_t value);

// The text after the spin edit loses the focus: a number outside the range is
// replaced by the nearer bound; anything else stays as typed.
std::string SpinTextOnExit(const SettingRange& range, std::string_view text);

}  // namespace sq
