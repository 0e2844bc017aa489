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

// Takes the switches --wayland and --x11 out of `modeArguments` and chooses: the last
// of them given wins; without either, Wayland when `waylandDisplay` (the environment's
// WAYLAND_DISPLAY) is set and not empty, else X11.
WindowSystem TakeWindowSystem(std::vector<std::string>& modeArguments, std::optional<std::string_view> waylandDisplay);

// Whether the settings dialog (and its pickers and boxes) opens as a Wayland window:
// only where there is no X display to open (`xDisplay`, the display named on the
// command line or in DISPLAY, is empty), a Wayland session is (`waylandDisplay` set,
// not empty) and the user chose no Qt platform (`qtPlatform`, QT_QPA_PLATFORM).
bool DialogOnWayland(std::string_view xDisplay, std::optional<std::string_view> waylandDisplay,
                     std::optional<std::string_view> qtPlatform);

}  // namespace sq
