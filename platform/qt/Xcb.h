// What the Linux shell's X11 code shares: Qt's own xcb connection, and libxcb's
// replies, events and errors as blocks that free themselves.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace sq::qt {

// Qt's connection to the X server; null when the application does not run on X11
// (offscreen, Wayland). Needs the QGuiApplication.
xcb_connection_t* QtXcbConnection();

struct XcbFree {
  void operator()(void* p) const { std::free(p); }
};

// A block libxcb returned for the caller to free.
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

}  // namespace sq::qt
