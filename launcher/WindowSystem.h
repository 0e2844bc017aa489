// Where the Linux build's full-screen saver runs: on the X display, or as a native
// Wayland client (never through XWayland). The preview, --root and --window-id are
// X11 modes whatever this says; the settings dialog goes where DialogOnWayland says.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

enum class WindowSystem { X11, Wayland };

struct WindowSystemChoice {
  WindowSystem chosen = WindowSystem::X11;
  // X11 takes over when the Wayland compositor cannot be reached: true only for a
  // choice made from the environment alone with an X display named too (a
  // WAYLAND_DISPLAY left behind by an earlier session), never for --wayland.
  bool x11IfNoCompositor = false;
};

// Takes the switches --wayland and --x11 out of `modeArguments` and chooses: the last
// of them given wins; without either, Wayland when `waylandDisplay` (the environment's
// WAYLAND_DISPLAY) is set and not empty, else X11. `xDisplay` is the environment's DISPLAY.
WindowSystemChoice TakeWindowSystem(std::vector<std::string>& modeArguments,
                                    std::optional<std::string_view> waylandDisplay,
                                    std::optional<std::string_view> xDisplay);

// The window system to run on once it is known whether the compositor answered.
WindowSystem SettleWindowSystem(const WindowSystemChoice& choice, bool compositorReachable);

// Whether the settings dialog (and its pickers and boxes) opens as a Wayland window:
// only where there is no X display to open (`xDisplay`, the display named on the
// command line or in DISPLAY, is empty), a Wayland session is (`waylandDisplay` set,
// not empty) and the user chose no Qt platform (`qtPlatform`, QT_QPA_PLATFORM).
bool DialogOnWayland(std::string_view xDisplay, std::optional<std::string_view> waylandDisplay,
                     std::optional<std::string_view> qtPlatform);

}  // namespace sq
