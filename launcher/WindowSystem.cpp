// The choice between X11 and Wayland.
#include "launcher/WindowSystem.h"

#include <algorithm>

namespace sq {

WindowSystem TakeWindowSystem(std::vector<std::string>& modeArguments, std::optional<std::string_view> waylandDisplay) {
  std::optional<WindowSystem> chosen;
  for (const std::string& argument : modeArguments) {
    if (argument == "--wayland") chosen = WindowSystem::Wayland;
    if (argument == "--x11") chosen = WindowSystem::X11;
  }
  std::erase_if(modeArguments, [](const std::string& a) { return a == "--wayland" || a == "--x11"; });
  if (chosen) return *chosen;
  return waylandDisplay && !waylandDisplay->empty() ? WindowSystem::Wayland : WindowSystem::X11;
}

bool DialogOnWayland(std::string_view xDisplay, std::optional<std::string_view> waylandDisplay,
                     std::optional<std::string_view> qtPlatform) {
  return xDisplay.empty() && waylandDisplay && !waylandDisplay->empty() && (!qtPlatform || qtPlatform->empty());
}

}  // namespace sq
