// Keeps Qt's warning about a missing XDG_RUNTIME_DIR off stderr. Screen-saver daemons
// (mate-screensaver, xfce4-screensaver) start their savers in a reduced environment
// without it and log whatever the saver writes as its output; Qt falls back to a
// folder of its own and nothing of ours needs the runtime folder.
#pragma once

namespace sq::qt {

// Installs a Qt message handler that drops that one warning and passes every other
// message on to the handler there was: in main, before Qt starts.
void DropRuntimeDirWarning();

}  // namespace sq::qt
