// Whether the X display a windowed mode needs can be opened, asked before Qt is started
// (Qt's xcb platform aborts the process when it cannot open its display).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sq::qt {

// The display Qt will open: the value of a "-display" or "--display" argument, else
// $DISPLAY; empty when neither is given.
std::string DisplayName(const std::vector<std::string>& arguments);

// Nothing when Qt will draw elsewhere than on X11 (QT_QPA_PLATFORM names another
// platform) or the display opens; otherwise one line for the user that names the
// display tried.
std::optional<std::string> DisplayProblem(const std::vector<std::string>& arguments);

}  // namespace sq::qt
