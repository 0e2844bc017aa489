// The pixels per inch that font sizes in points are converted with.
#pragma once

#include <windows.h>

namespace sq::win32 {

// The system's pixels per inch (the screen DC's LOGPIXELSY); 96 when it cannot be read.
int SystemDpi();
// The dpi of the monitor `window` is on (Windows 10 and later), or the system's.
int WindowDpi(HWND window);

}  // namespace sq::win32
