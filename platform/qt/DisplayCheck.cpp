// Opening the X display once with xcb, the way Qt's xcb platform will.
#include "platform/qt/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace sq::qt {

std::string DisplayName(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "-display" || arguments[i] == "--display") return arguments[i + 1];
  const char* display = std::getenv("DISPLAY");
  return display != nullptr ? display : "";
}

std::optional<std::string> DisplayProblem(const std::vector<std::string>& arguments) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0' && !std::string_view(platform).starts_with("xcb")) return std::nullopt;

  const std::string name = DisplayName(arguments);
  if (name.empty()) return "no X display: DISPLAY is not set (or give --display NAME)";
  xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error == 0) return std::nullopt;
  return "cannot open the X display '" + name + "'";
}

}  // namespace sq::qt
