// The choice between X11 and Wayland.
#include "launcher/WindowSystem.h"

#include <algorithm>

namespace sq {

namespace {

// Chooses between X11 and Wayland in two steps: TakeWindowSystem decides from the switches and the
// environment, and SettleWindowSystem corrects that choice once the compositor has been tried.
// DialogOnWayland decides for the settings dialog on its own. A display variable that is set but
// empty counts as not set.
bool Named(std::optional<std::string_view> display) { return display && !display->empty(); }

}  // namespace

WindowSystemChoice TakeWindowSystem(std::vector<std::string>& modeArguments,
                                    std::optional<std::string_view> waylandDisplay,
                                    std::optional<std::string_view> xDisplay) {
  std::optional<WindowSystem> chosen;
  for (const std::string& argument : modeArguments) {
    if (argument == "--wayland") chosen = WindowSystem::Wayland;
    if (argument == "--x11") chosen = WindowSystem::X11;
  }
  // Both switches go, repeated ones too, whichever won, so that what is left holds only the other
  // arguments.
  std::erase_if(modeArguments, [](const std::string& a) { return a == "--wayland" || a == "--x11"; });
  // A switch is binding: the false keeps SettleWindowSystem from turning to X11 when the
  // compositor does not answer.
  if (chosen) return {*chosen, false};
  if (!Named(waylandDisplay)) return {WindowSystem::X11, false};
  return {WindowSystem::Wayland, Named(xDisplay)};
}

WindowSystem SettleWindowSystem(const WindowSystemChoice& choice, bool compositorReachable) {
  if (choice.chosen == WindowSystem::Wayland && !compositorReachable && choice.x11IfNoCompositor)
    return WindowSystem::X11;
  return choice.chosen;
}

bool DialogOnWayland(std::string_view xDisplay, std::optional<std::string_view> waylandDisplay,
                     std::optional<std::string_view> qtPlatform) {
  return xDisplay.empty() && waylandDisplay && !waylandDisplay->empty() && (!qtPlatform || qtPlatform->empty());
}

}  // namespace sq
