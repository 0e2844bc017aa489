// Whether the compositor of WAYLAND_DISPLAY answers, asked before the saver chooses
// its window system: a WAYLAND_DISPLAY can outlive its compositor.
#pragma once

namespace sq::wayland {

// Connects and disconnects at once; true when the connection was made.
bool CompositorReachable();

}  // namespace sq::wayland
