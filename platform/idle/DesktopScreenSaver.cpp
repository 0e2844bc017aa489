// The desktops that serve org.freedesktop.ScreenSaver: GNOME (gnome-settings-daemon's
// proxy to gnome-session), KDE Plasma (its screen locker, forwarding to PowerDevil),
// Cinnamon (cinnamon-settings-daemon's proxy) and LXQt; Xfce only with its screen saver,
// xfce4-screensaver. MATE 1.26 serves none (its screen saver has no such service), so
// the watcher serves it there.
#include "platform/idle/DesktopScreenSaver.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/idle/ColonList.h"

namespace sq::idle {

namespace {

struct ServingDesktop {
  std::string_view name;
  // Serves the name only while this program is installed; nullptr: always.
  const char* program;
};

constexpr ServingDesktop kServingDesktops[] = {
    {"GNOME", nullptr}, {"KDE", nullptr},  {"Cinnamon", nullptr},         {"X-Cinnamon", nullptr},
    {"LXQt", nullptr},  {"XFCE", "xfce4-screensaver"},
};

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

bool DesktopServesScreenSaver(std::string_view currentDesktop, const std::function<bool(const char*)>& installed) {
  return AnyColonItem(currentDesktop, [&](std::string_view name) {
    for (const ServingDesktop& desktop : kServingDesktops) {
      if (SameName(name, desktop.name) && (desktop.program == nullptr || installed(desktop.program))) return true;
    }
    return false;
  });
}

bool ProgramOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  return AnyColonItem(path != nullptr ? path : "", [&](std::string_view folder) {
    const std::string file = std::string(folder) + "/" + program;
    return access(file.c_str(), X_OK) == 0;
  });
}

}  // namespace sq::idle
