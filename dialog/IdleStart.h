// The settings dialog's "start on idle" row (Linux): what the switch starquill-idle
// reports and is told, and the one-line note the row shows where something else would
// start a screen saver, or cover Starquill, first. Pure rules; the Qt shell runs the
// switch and probes the desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/UiText.h"

namespace sq {

inline constexpr int kIdleMinutesLow = 1;
inline constexpr int kIdleMinutesHigh = 1440;
inline constexpr int kIdleMinutesDefault = 5;

struct IdleStart {
  bool on = false;
  int minutes = kIdleMinutesDefault;  // kept while off: the spin box shows it
  bool operator==(const IdleStart&) const = default;
};

// The switch's `status` output: one line, "on SECONDS" or "off"; nothing for anything
// else. Seconds become whole minutes, rounded up, within 1..1440.
std::optional<IdleStart> ReadIdleStatus(std::string_view output);

// The switch's arguments that make `chosen` so: {"on", SECONDS} or {"off"}.
std::vector<std::string> IdleSwitchArguments(const IdleStart& chosen);

// Whether OK must run the switch: turned on or off, or on with another delay.
bool IdleStartChanged(const IdleStart& shown, const IdleStart& chosen);

// A program that already runs screen savers on this desktop.
enum class OtherSaver : std::uint8_t { None, Xscreensaver, MateScreensaver };

// One way the desktop blanks or locks the screen after a time without input.
struct DesktopTimeout {
  int seconds;  // 0 or less: never
  // The X server's own screen saver, which a running idle watcher takes for its own
  // (it sets the server's timeout to its delay): the server's then, not the desktop's.
  bool xServerSaver = false;
};

struct IdleNote {
  TextId text;
  std::string subject;  // what the text's "%s" stands for
};

// What the row says beside its check box: that another program runs the screen savers
// (it takes precedence), else that the desktop blanks sooner than `chosenMinutes`
// (the soonest such time; the X server's saver not while `watcherRuns`); nothing when
// neither holds.
std::optional<IdleNote> IdleNoteFor(OtherSaver other, std::span<const DesktopTimeout> timeouts, int chosenMinutes,
                                    bool watcherRuns, Language language);

// GNOME's idle delay from `gsettings get org.gnome.desktop.session idle-delay`
// ("uint32 300"); nothing when the output is not such a number.
std::optional<DesktopTimeout> ReadGsettingsDelay(std::string_view output);

// KDE's screen energy saving on mains power from powermanagementprofilesrc: the
// "idleTime" (seconds) of the "[AC][DPMSControl]" group; nothing without one.
std::optional<DesktopTimeout> ReadKdeScreenOffTime(std::string_view fileText);

}  // namespace sq
