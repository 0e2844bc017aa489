// The monitor's power on X11, from the server's DPMS extension. Debian's xcb-dpms has
// DPMS 1.1 only, which sends no events: the state is asked for.
#pragma once

#include <xcb/xcb.h>

namespace sq::linux {

// Whether the server on `connection` can turn its monitor off (Xvfb and the dummy
// driver cannot).
bool X11MonitorPowerKnown(xcb_connection_t* connection);

// Whether the monitor is on: standby and suspend darken it as off does, and with DPMS
// disabled it stays on. A question the server does not answer counts as on.
bool X11MonitorOn(xcb_connection_t* connection);

}  // namespace sq::linux
