// What the Linux shell is asked to do: the run mode of the command line, either in the
// screen-saver switch form or in the form xscreensaver starts its hacks with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/CommandLine.h"
#include "launcher/CommandOptions.h"
#include "launcher/SettingOptions.h"

namespace sq {

struct LaunchRequest {
  RunMode mode = RunMode::None;
  // Preview: the host window's X11 id; 0 when none was given or it was no number.
  std::uint32_t window = 0;
  // Preview into the screen's root window, whose id only the X server can tell.
  bool rootWindow = false;
  // The setting options of the command line, laid over the stored settings.
  std::vector<SettingChange> changes;
};

// The switches of these modes that may stand among the setting options: xscreensaver's
// two, Qt's own choice of display, and the window system of the full-screen saver
// (launcher/WindowSystem.h).
inline constexpr ModeSwitch kLaunchSwitches[] = {{"--root", false},    {"--window-id", true}, {"--display", true},
                                                 {"--wayland", false}, {"--x11", false}};

// `arguments` without the program name; `xscreensaverWindow` is the environment
// variable XSCREENSAVER_WINDOW when set.
//   -root, --root                  preview into $XSCREENSAVER_WINDOW, else the root window
//   -window-id ID, --window-id ID  preview into window ID (hex 0x... or decimal)
// Both forms count when the first argument is one of them; the id wins over the root,
// and other arguments are passed over. Any other command line is read as the switches
// /s, /p HANDLE, /c and /a, where only the first two arguments count.
LaunchRequest ReadLaunchRequest(const std::vector<std::string>& arguments,
                                std::optional<std::string_view> xscreensaverWindow);

// An X11 window id as xscreensaver writes one: "0x" and hex digits, or decimal digits,
// within 32 bits; 0 for anything else.
std::uint32_t ReadWindowId(std::string_view text);

}  // namespace sq
