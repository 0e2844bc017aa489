// The run modes of the Linux shell. main() picks one from the command line and calls it
// with the application object made; each returns when its job is over, and the process
// then ends with exit code 0.
#pragma once

#include <cstdint>

namespace sq {

// The full-screen saver (SaverModes.cpp).
void RunSaver();

// The saver drawn inside the X11 window `hostWindow` (never 0): a preview, or the
// window xscreensaver gives its hacks (SaverModes.cpp).
void RunPreview(std::uint32_t hostWindow);

// The settings dialog (ConfigMode.cpp).
void RunConfig();

}  // namespace sq
