// Whether the X display a windowed mode needs can be opened, asked before Qt is started
// (Qt's xcb platform aborts the process when it cannot open its display).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace sq::qt {

// The display Qt will open: the value of a "-display" or "--display" argument, else
// $DISPLAY; empty when neither is given.
std::string DisplayName(const std::vector<std::string>& arguments);

// Opens the display Qt will open and keeps the connection until it is destroyed: an X
// server with no other client resets when its last client leaves, and refuses
// connections while it does, so the check must not leave before Qt has connected.
class DisplayCheck {
 public:
  explicit DisplayCheck(const std::vector<std::string>& arguments);
  ~DisplayCheck();
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;

  // Nothing when Qt will draw elsewhere than on X11 (QT_QPA_PLATFORM names another
  // platform) or the display opened; otherwise one line for the user that names the
  // display tried.
  const std::optional<std::string>& Problem() const { return problem_; }

 private:
  xcb_connection_t* connection_ = nullptr;
  std::optional<std::string> problem_;
};

}  // namespace sq::qt
