// A connection made and closed, to learn whether the compositor is there.
#include "platform/wayland/CompositorProbe.h"

#include <wayland-client.h>

namespace sq::wayland {

bool CompositorReachable() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  wl_display_disconnect(display);
  return true;
}

}  // namespace sq::wayland
