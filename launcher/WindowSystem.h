// Where the Linux build's full-screen saver runs: on the X display, or as a native
// Wayland client (never through XWayland). The preview, --root, --window-id and the
// settings dialog are X11 modes whatever this says.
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

}  // namespace sq
