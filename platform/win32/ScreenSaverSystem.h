// What a screen saver asks of Windows itself: the screen-saver-running flag, the
// platform id, and the password check of the systems outside the NT family.
#pragma once

#include <windows.h>

#include <cstdint>

#include "saver/SaverHost.h"

namespace sq::win32 {

// SPI_SETSCREENSAVERRUNNING: tells the system whether a screen saver runs.
void SetScreenSaverRunning(bool running);

// The platform id GetVersionExW reports, read once (2 is the NT family).
std::int32_t PlatformId();

// HKCU "Control Panel\Desktop" value "ScreenSaveUsePassword": true only when it is a
// 32-bit integer (REG_DWORD) other than 0.
bool ScreenSaveUsePassword();

// VerifyScreenSavePwd of "PASSWORD.CPL", asked for `window`; Unavailable when the
// library or the function is missing.
PasswordCheck VerifyScreenSavePassword(HWND window);

}  // namespace sq::win32
