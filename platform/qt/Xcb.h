// What the Qt shell's X11 code shares: Qt's own xcb connection, and libxcb's replies,
// events and errors as blocks that free themselves (platform/linux/XcbReply.h).
#pragma once

#include <xcb/xcb.h>

#include "platform/linux/XcbReply.h"

namespace sq::qt {

// Qt's connection to the X server; null when the application does not run on X11
// (offscreen, Wayland). Needs the QGuiApplication.
xcb_connection_t* QtXcbConnection();

using linux::XcbReply;

}  // namespace sq::qt
