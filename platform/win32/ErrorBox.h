// The application's standard error box, which shows the store's errors.
#pragma once

#include <windows.h>

#include <string_view>

namespace sq::win32 {

// A modal box captioned with the application title, a stop icon and an OK button;
// `message` is UTF-8 and gets the core's closing full stop. Modal to `owner` if given.
void ShowErrorBox(std::string_view message, HWND owner = nullptr);

}  // namespace sq::win32
