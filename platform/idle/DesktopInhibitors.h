// The desktops' own inhibitors, asked when the saver could start (each is one short
// call, and a desktop that is not there answers nothing, which counts as no inhibit):
//   GnomeSessionInhibitsIdle: gnome-session's IsInhibited(8) on the session bus
//   PowerDevilInhibitsIdle: KDE PowerDevil's policy agent, HasInhibition of the
//     screen settings
//   LogindBlocksIdle: logind's BlockInhibited on the system bus, holding "idle"
#pragma once

#include "platform/idle/Bus.h"

namespace sq::idle {

bool GnomeSessionInhibitsIdle(const Bus& session);
bool PowerDevilInhibitsIdle(const Bus& session);
bool LogindInhibitsIdle(const Bus& system);

}  // namespace sq::idle
