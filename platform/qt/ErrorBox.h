// The application's standard error box, for the errors of the settings store.
#pragma once

#include <string_view>

namespace sq::qt {

// A modal box with the application's name as caption, a stop icon and an OK button;
// the text gets a final "." as ErrorBoxText says. Needs the QApplication.
void ShowErrorBox(std::string_view message);

}  // namespace sq::qt
