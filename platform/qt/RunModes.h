// The run modes of the Linux shell. main() picks one from the command line and calls it
// with the application object made; each returns when its job is over, and the process
// then ends with exit code 0.
#pragma once

#include <cstdint>
#include <vector>

#include "launcher/SettingOptions.h"

namespace sq::qt {

// The full-screen saver (SaverModes.cpp), with `changes` over the stored settings.
void RunSaver(const std::vector<SettingChange>& changes);

// The saver drawn inside the X11 window `hostWindow` (never 0): a preview, or the
// window xscreensaver gives its hacks (SaverModes.cpp).
void RunPreview(std::uint32_t hostWindow, const std::vector<SettingChange>& changes);

// The settings dialog (ConfigMode.cpp).
void RunConfig();

}  // namespace sq::qt
