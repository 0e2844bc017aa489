// Range rules of the dialog's track bars and spin edit.
#include "dialog/ControlRanges.h"

#include <algorithm>

namespace sq {

// Turns key presses and typed text into values within a control's range. Track bar moves are
// summed in 64 bits and then clamped, so a step near the 32-bit limits cannot overflow. The spin
// edit functions share SpinTextNumber for parsing and InRange for clamping, and differ in what
// they do when the text holds no number.
std::int32_t TrackBarKeyPosition(const TrackBarRange& range, std::int32_t position, TrackBarKey key) {
  std::int64_t moved = position;
  switch (key) {
    case TrackBarKey::Left:
    case TrackBarKey::Up: moved -= range.lineStep; break;
    case TrackBarKey::Right:
    case TrackBarKey::Down: moved += range.lineStep; break;
    case TrackBarKey::PageUp: moved -= range.pageStep; break;
    case TrackBarKey::PageDown: moved += range.pageStep; break;
    case TrackBarKey::Home: return range.min;
    case TrackBarKey::End: return range.max;
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, range.min, range.max));
}

std::optional<std::int64_t> SpinTextNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text, spaces alone and a lone sign all end here as no number.
  if (i == text.size()) return std::nullopt;
  // Far outside any range the spin edit has; stops the sum from overflowing.
  constexpr std::int64_t kSaturated = std::int64_t{1} << 40;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Capping after each digit keeps the next magnitude * 10 + 9 well within 64 bits, however long
    // the text.
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kSaturated);
  }
  return negative ? -magnitude : magnitude;
}

namespace {

// Clamps before narrowing; a saturated 2^40 cast directly would become 0 instead of range.high.
std::int32_t InRange(const SettingRange& range, std::int64_t number) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(number, range.low, range.high));
}

}  // namespace

std::int32_t SpinEditValue(const SettingRange& range, std::string_view text) {
  return InRange(range, SpinTextNumber(text).value_or(range.low));
}

std::int32_t SpinStepValue(const SettingRange& range, std::string_view text, std::int32_t steps) {
  // Steps are added before clamping: over 100..2000, "90" and 20 steps give 110, not 120.
  return InRange(range, SpinTextNumber(text).value_or(range.low) + steps);
}

std::string SpinEditText(const SettingRange& range, std::int32_t value) {
  return std::to_string(InRange(range, value));
}

std::string SpinTextOnExit(const SettingRange& range, std::string_view text) {
  const std::optional<std::int64_t> number = SpinTextNumber(text);
  // Text with an in-range number is not rewritten, so "0150" keeps its leading zero.
  if (number && (*number < range.low || *number > range.high)) return std::to_string(InRange(range, *number));
  return std::string(text);
}

}  // namespace sq
