// Whether the session's desktop serves org.freedesktop.ScreenSaver itself. Such a
// service may register the name without asking to replace its owner (KDE's screen
// locker does), and the desktop's autostart runs beside ours: had the watcher taken the
// name first, the desktop's own would fail. There the watcher never serves it.
#pragma once

#include <functional>
#include <string_view>

namespace sq::idle {

// `currentDesktop` is $XDG_CURRENT_DESKTOP: names separated by ':', any of which may be
// the desktop (as "ubuntu:GNOME" or "X-Cinnamon"). `installed` tells whether a program
// is on PATH, for a desktop whose service comes with an optional program.
bool DesktopServesScreenSaver(std::string_view currentDesktop, const std::function<bool(const char*)>& installed);

// Whether `program` is an executable file in one of $PATH's folders.
bool ProgramOnPath(const char* program);

}  // namespace sq::idle
