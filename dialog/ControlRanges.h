// The ranges of the dialog's controls and how each brings a value into its range:
// track bars and the spin edit go to the nearer bound, the radio group to -1..2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sq {

struct TrackBarRange {
  std::int32_t min;
  std::int32_t max;
  std::int32_t lineStep;  // arrow keys
  std::int32_t pageStep;  // Page Up / Page Down, clicks beside the thumb
  std::int32_t tickFrequency;
};

inline constexpr TrackBarRange kWarpSpeedRange{0, 10, 1, 2, 1};
inline constexpr TrackBarRange kRotSpeedRange{-20, 20, 1, 5, 5};
inline constexpr TrackBarRange kMirelRadiusRange{0, 3000, 50, 500, 500};
inline constexpr TrackBarRange kMirelRotRange{-20, 20, 1, 5, 5};
inline constexpr TrackBarRange kTextSpeedRange{1, 40, 1, 5, 5};

inline constexpr std::int32_t kNumStarsMin = 100;
inline constexpr std::int32_t kNumStarsMax = 2000;

inline constexpr std::int32_t kFlightCharNone = -1;
inline constexpr std::int32_t kFlightCharLast = 2;

// The message's edit box takes at most this many characters.
inline constexpr std::int32_t kMessageTextMaxLength = 256;

// A track bar position brought to the nearer bound.
std::int32_t ClampTrackBar(const TrackBarRange& range, std::int32_t value);

// The keys a track bar answers, and where each moves it, as the Windows track bar does:
// Left and Up lower the position by the arrow step, Right and Down raise it; Page Up
// lowers it by the page step, Page Down raises it; Home and End go to the bounds.
enum class TrackBarKey : std::uint8_t { Left, Right, Up, Down, PageUp, PageDown, Home, End };
std::int32_t TrackBarKeyPosition(const TrackBarRange& range, std::int32_t position, TrackBarKey key);

// A radio group index: below -1 selects nothing, above 2 the last item.
std::int32_t ClampFlightChar(std::int32_t index);

// The number a spin edit's text holds: optional leading spaces, an optional sign and
// decimal digits, nothing else. Digits beyond the 32-bit range saturate, so a long
// number still counts as a number on its side of the range.
std::optional<std::int64_t> SpinTextNumber(std::string_view text);

// The spin edit's value: its number brought into 100..2000, or 100 when the text
// holds no number.
std::int32_t SpinEditValue(std::string_view text);

// The spin edit's value after `steps` arrow steps (up positive): the steps count from
// the number the text holds, or from 100 when it holds none, and the sum is brought
// into range, so "50" and one step up give 100, "5000" and one step down 2000.
std::int32_t SpinStepValue(std::string_view text, std::int32_t steps);

// The text the spin edit shows for a value set from outside (brought into range).
std::string SpinEditText(std::int32_t value);

// The text after the spin edit loses the focus: a number outside the range is
// replaced by the nearer bound; anything else stays as typed.
std::string SpinTextOnExit(std::string_view text);

}  // namespace sq
