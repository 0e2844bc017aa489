// QGuiApplication's primary screen.
#include "platform/qtbase/ScreenDpi.h"

#include <QGuiApplication>
#include <QScreen>

namespace sq::qt {

// Asks Qt afresh at each call and takes the vertical figure, so a real screen's value needs a
// QGuiApplication made beforehand.
double ScreenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace sq::qt
