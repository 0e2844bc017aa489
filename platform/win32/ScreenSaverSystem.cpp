// The system calls behind the saver's flag, platform test and password rule.
#include "platform/win32/ScreenSaverSystem.h"

namespace sq::win32 {

void SetScreenSaverRunning(bool running) {
  SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, nullptr, 0);
}

std::int32_t PlatformId() {
  static const std::int32_t id = [] {
    OSVERSIONINFOW info{};
    // GetVersionExW fails unless the structure's size is filled in first.
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // A failed query counts as the NT family, so PasswordAllowsClose then lets the saver close
    // without asking.
    if (!GetVersionExW(&info)) return std::int32_t{VER_PLATFORM_WIN32_NT};
#pragma GCC diagnostic pop
    return static_cast<std::int32_t>(info.dwPlatformId);
  }();
  return id;
}

bool ScreenSaveUsePassword() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  // On the way in, size is the room in value: longer data makes the query fail instead of
  // overrunning it.
  DWORD type = 0, value = 0, size = sizeof(value);
  const LONG status =
      RegQueryValueExW(key, L"ScreenSaveUsePassword", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // The size alone would not do: the string "1" with its terminator also takes 4 bytes, and only
  // the type check turns it down.
  return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(value) && value != 0;
}

PasswordCheck VerifyScreenSavePassword(HWND window) {
  HMODULE library = LoadLibraryA("PASSWORD.CPL");
  if (!library) return PasswordCheck::Unavailable;
  using Verify = BOOL(WINAPI*)(HWND);
  PasswordCheck answer = PasswordCheck::Unavailable;
  if (const FARPROC found = GetProcAddress(library, "VerifyScreenSavePwd")) {
    const auto verify = reinterpret_cast<Verify>(reinterpret_cast<void*>(found));
    answer = verify(window) ? PasswordCheck::Accepted : PasswordCheck::Refused;
  }
  // The function lives in the library, so the library is released only after the call has
  // returned.
  FreeLibrary(library);
  return answer;
}

bool PasswordAllowsClose(std::int32_t platformId, HWND window) {
  // The platform is tested first, so on the NT family neither the registry nor the library is
  // touched.
  if (platformId == VER_PLATFORM_WIN32_NT || !ScreenSaveUsePassword()) return true;
  return VerifyScreenSavePassword(window) != PasswordCheck::Refused;
}

}  // namespace sq::win32
