// The X11 root window of the display the application runs on.
#pragma once

#include <cstdint>

namespace sq::qt {

// The root window's id; 0 when the application does not run on X11 (offscreen,
// Wayland). Needs the QGuiApplication.
std::uint32_t X11RootWindow();

}  // namespace sq::qt
