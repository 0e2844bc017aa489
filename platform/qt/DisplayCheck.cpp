// Opening the X display once with xcb, the way Qt's xcb platform will.
#include "platform/qt/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace sq::qt {

// The display name comes from the arguments before the environment, and the constructor then tries
// a connection to it, which the destructor closes.
std::string DisplayName(const std::vector<std::string>& arguments) {
  // Stops one short so that a value always follows; a trailing "--display" falls through to
  // DISPLAY.
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "-display" || arguments[i] == "--display") return arguments[i + 1];
  const char* display = std::getenv("DISPLAY");
  return display != nullptr ? display : "";
}

DisplayCheck::DisplayCheck(const std::vector<std::string>& arguments) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0' && !std::string_view(platform).starts_with("xcb")) return;

  const std::string name = DisplayName(arguments);
  if (name.empty()) {
    problem_ = "no X display: DISPLAY is not set (or give --display NAME)";
    return;
  }
  connection_ = xcb_connect(name.c_str(), nullptr);
  // xcb_connect returns a non-null connection even on failure, so the error is asked for here and
  // the destructor disconnects either way.
  if (xcb_connection_has_error(connection_) != 0) problem_ = "cannot open the X display '" + name + "'";
}

DisplayCheck::~DisplayCheck() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

}  // namespace sq::qt
