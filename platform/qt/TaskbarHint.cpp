// The skip-taskbar and skip-pager states through Qt's own xcb connection.
#include "platform/qt/TaskbarHint.h"

#include <QWindow>

#include <cstdint>
#include <cstring>

#include "platform/qt/Xcb.h"

namespace sq::qt {
namespace {

// Waits for the server's answer, one round trip per name. The 0 lets the server create an atom it
// lacks, so XCB_ATOM_NONE means the request itself failed.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

void SkipTaskbarAndPager(QWindow& window) {
  xcb_connection_t* connection = QtXcbConnection();
  if (!connection) return;
  const xcb_atom_t states[] = {Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                               Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  const xcb_atom_t property = Atom(connection, "_NET_WM_STATE");
  // All or nothing: one missing atom leaves the window's property untouched.
  if (property == XCB_ATOM_NONE || states[0] == XCB_ATOM_NONE || states[1] == XCB_ATOM_NONE) return;
  // Appending keeps the states already in the property, where a replace would drop them.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()), property,
                      XCB_ATOM_ATOM, 32, 2, states);
  // Sends the buffered request now, not at the connection's next flush.
  xcb_flush(connection);
}

}  // namespace sq::qt
