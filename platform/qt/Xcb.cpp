// Qt's xcb connection, through its native interface.
#include "platform/qt/Xcb.h"

#include <QGuiApplication>

namespace sq::qt {

xcb_connection_t* QtXcbConnection() {
  const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace sq::qt
