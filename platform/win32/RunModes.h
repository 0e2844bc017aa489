// The four run modes of the Windows build. The launcher picks one from the command
// line and calls it; each returns when its job is over, and the process then ends
// with exit code 0.
//
// The saver modes make their window with WS_EX_TOOLWINDOW, so no taskbar button shows
// (there is no separate application window to hide). Store errors are shown with
// ShowErrorBox (ErrorBox.h).
#pragma once

#include <windows.h>

namespace sq::win32 {

// Full-screen saver; returns when its window has closed.
void RunSaver();

// Preview inside `host`, which is never null here: the launcher answers a missing
// handle with its own warning box. Returns when the preview window has gone.
void RunPreview(HWND host);

// The settings dialog; returns when it closes.
void RunConfig();

// Hands the password change to the system's provider, with `parent` as its owner.
void RunChangePassword(HWND parent);

}  // namespace sq::win32
