// Asks the X server for the default screen's root window through Qt's own connection.
#include "platform/qt/X11Root.h"

#include "platform/qt/Xcb.h"

namespace sq::qt {

std::uint32_t X11RootWindow() {
  xcb_connection_t* connection = QtXcbConnection();
  if (!connection) return 0;
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  return screens.rem > 0 ? screens.data->root : 0;
}

}  // namespace sq::qt
