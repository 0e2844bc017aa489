// The one line the user reads when the connection to the compositor is lost: the
// protocol error the compositor ended it with, or the system's error.
#pragma once

#include <wayland-client.h>

#include <string>

namespace sq::wayland {

std::string ConnectionProblem(wl_display* display);

}  // namespace sq::wayland
