// The full-screen saver as a native Wayland client. The scene runs on the output the
// compositor announced first (of those there are), every other output shows the
// background colour, and an output added later is covered too. When the scene's output
// goes, the scene starts again on the first output left. As on X11, a key, a click
// (the left button pressed and released on the saver), or a move of the pointer away
// from where the latest frame saw it ends it, and so does SIGTERM; each with exit
// code 0. A lost compositor ends it with one line on
// stderr and exit code 1.
//
// Where the compositor has the wlr layer shell, each output gets an overlay layer
// surface; elsewhere a full-screen toplevel. STARQUILL_WAYLAND_TOPLEVEL=1 in the
// environment makes the saver use toplevels even where there is a layer shell (the
// tests take that path on sway with it).
#pragma once

#include <vector>

#include "launcher/SettingOptions.h"

namespace sq::wayland {

// Needs the QGuiApplication (any platform: only its fonts are used). Returns the exit code.
int RunSaver(const std::vector<SettingChange>& changes);

}  // namespace sq::wayland
