// What a screen saver asks of Windows itself: the screen-saver-running flag, the
// platform id, and the password rule of the systems outside the NT family, where the
// saver itself asks for the password before it closes (the NT family locks the
// session instead).
#pragma once

#include <windows.h>

#include <cstdint>

namespace sq::win32 {

enum class PasswordCheck {
  Unavailable,  // no such system service: the close goes ahead
  Accepted,
  Refused,
};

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

// Whether the full-screen saver may close, on a system of `platformId` (PlatformId()
// gives this one's): always on the NT family; elsewhere when the password flag is off,
// or when the check, asked for `window`, does not refuse.
bool PasswordAllowsClose(std::int32_t platformId, HWND window);

}  // namespace sq::win32
