// The rules of the settings dialog's "start on idle" row.
#include "dialog/IdleStart.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace sq {
namespace {

// The line breaks are included so that the newline ending a command's output, or a carriage return
// before it, does not count as content.
constexpr std::string_view kSpaces = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSpaces);
  // Text of spaces alone gives an empty view. Without this test substr would be called with npos
  // and throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// Plain decimal digits only, no sign; nothing on overflow.
std::optional<long long> ReadCount(std::string_view digits) {
  long long value = 0;
  // The digits are checked first because from_chars by itself would accept a leading minus and
  // stop quietly at trailing letters.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Too many digits for a long long show up here as an error from from_chars.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// "5 min", or "30 s" when the time is not whole minutes.
std::string Duration(int seconds, Language language) {
  // 300 seconds become 5 in minutes, while 90 stay 90 in seconds, so the note never rounds a time.
  if (seconds % 60 == 0) return FormatText(TextId::MinutesUnit, language, std::to_string(seconds / 60));
  return FormatText(TextId::SecondsUnit, language, std::to_string(seconds));
}

std::string_view OtherSaverName(OtherSaver other) {
  return other == OtherSaver::Xscreensaver ? "xscreensaver" : "mate-screensaver";
}

}  // namespace

std::optional<IdleStart> ReadIdleStatus(std::string_view output) {
  const std::string_view line = Trimmed(output);
  // The outer line breaks are already trimmed, so one found now means a second line of output.
  if (line.find('\n') != std::string_view::npos) return std::nullopt;
  if (line == "off") return IdleStart{};
  if (!line.starts_with("on ")) return std::nullopt;
  const std::optional<long long> seconds = ReadCount(Trimmed(line.substr(3)));
  // A delay of zero is refused rather than raised to one minute.
  if (!seconds || *seconds < 1) return std::nullopt;
  // Adding 59 before dividing rounds up: 60 seconds give 1 minute, 61 give 2. Longer delays than
  // the spin box's range end at 1440.
  const long long minutes = std::min<long long>((*seconds + 59) / 60, kIdleMinutesHigh);
  return IdleStart{true, static_cast<int>(std::max<long long>(minutes, kIdleMinutesLow))};
}

std::vector<std::string> IdleSwitchArguments(const IdleStart& chosen) {
  if (!chosen.on) return {"off"};
  // The switch takes seconds, so 5 minutes become "300". Clamping first keeps the argument within
  // 60 to 86400.
  return {"on", std::to_string(std::clamp(chosen.minutes, kIdleMinutesLow, kIdleMinutesHigh) * 60)};
}

bool IdleStartChanged(const IdleStart& shown, const IdleStart& chosen) {
  // Another number of minutes counts only when the row is on, since the "off" argument carries no
  // delay.
  return shown.on != chosen.on || (chosen.on && shown.minutes != chosen.minutes);
}

// Another saver settles the matter before the timeouts are looked at, so its note hides any about
// the desktop.
std::optional<IdleNote> IdleNoteFor(OtherSaver other, std::span<const DesktopTimeout> timeouts, int chosenMinutes,
                                    bool watcherRuns, Language language) {
  if (other != OtherSaver::None) {
    return IdleNote{TextId::IdleOtherSaverNote, std::string(OtherSaverName(other))};
  }
  // Stands for "no timeout found". It lies above any delay in the row's range, so the comparison
  // below then gives no note.
  int soonest = std::numeric_limits<int>::max();
  for (const DesktopTimeout& t : timeouts) {
    // Zero means never and must not win as the smallest time.
    if (t.seconds > 0 && !(t.xServerSaver && watcherRuns)) soonest = std::min(soonest, t.seconds);
  }
  // The watcher starts at the chosen delay: a desktop that acts at the same time or
  // sooner covers it.
  if (soonest > static_cast<long long>(chosenMinutes) * 60) return std::nullopt;
  return IdleNote{TextId::IdleDesktopSoonerNote, Duration(soonest, language)};
}

std::optional<DesktopTimeout> ReadGsettingsDelay(std::string_view output) {
  std::string_view value = Trimmed(output);
  // The type prefix is optional: "uint32 300" and "300" both give 300.
  if (value.starts_with("uint32 ")) value = Trimmed(value.substr(7));
  const std::optional<long long> seconds = ReadCount(value);
  // A number too large for an int counts as unreadable. Zero is passed on, and IdleNoteFor skips
  // it.
  if (!seconds || *seconds > std::numeric_limits<int>::max()) return std::nullopt;
  return DesktopTimeout{static_cast<int>(*seconds)};
}

// Walks through the text line by line, remembering whether the last group heading was the wanted
// one. Keys elsewhere are ignored, so the same key in another power profile has no effect.
std::optional<DesktopTimeout> ReadKdeScreenOffTime(std::string_view fileText) {
  bool inGroup = false;
  std::optional<DesktopTimeout> found;
  while (!fileText.empty()) {
    const std::size_t end = fileText.find('\n');
    const std::string_view line = Trimmed(fileText.substr(0, end));
    // A last line without a newline is still read; the text then becomes empty, which ends the
    // loop.
    fileText = end == std::string_view::npos ? std::string_view() : fileText.substr(end + 1);
    if (line.starts_with('[')) {
      // Any other heading closes the group, even one that merely begins with the same names.
      inGroup = line == "[AC][DPMSControl]";
      continue;
    }
    if (!inGroup || !line.starts_with("idleTime")) continue;
    const std::size_t equals = line.find('=');
    // The prefix test above also lets through a longer key such as "idleTimeout", so the whole
    // name before the equals sign is compared.
    if (equals == std::string_view::npos || Trimmed(line.substr(0, equals)) != "idleTime") continue;
    const std::optional<long long> seconds = ReadCount(Trimmed(line.substr(equals + 1)));
    // With several entries the last readable one counts; an unreadable one leaves the earlier
    // value in place.
    if (seconds && *seconds <= std::numeric_limits<int>::max()) found = DesktopTimeout{static_cast<int>(*seconds)};
  }
  return found;
}

}  // namespace sq
