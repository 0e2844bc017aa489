// What else on this desktop decides when the screen goes dark: a screen saver daemon
// that already runs screen savers, and the times after which the desktop, the X server
// or the monitor's power saving blank the screen. Read once when the dialog opens;
// the rules of what the dialog says about them are the core's (dialog/IdleStart.h).
#pragma once

#include <vector>

#include "dialog/IdleStart.h"

namespace sq::qt {

struct IdleSurroundings {
  OtherSaver other = OtherSaver::None;
  std::vector<DesktopTimeout> timeouts;
};

// Asks the X server Qt draws on (none on Wayland), the session bus, GNOME's settings
// where GNOME is the desktop and KDE's power profile where KDE is. Anything that does
// not answer adds nothing. Needs the QApplication.
IdleSurroundings ProbeIdleSurroundings();

}  // namespace sq::qt
