/*
 * Sends a UTF-8 message to the process's own standard error handle or, where it has none, to the
 * console of the parent process.
 */
#include "platform/win32/StandardError.h"

#include <windows.h>

#include "platform/win32/Utf.h"

namespace sq::win32 {

namespace {

HANDLE ErrorHandle() {
  HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (handle && handle != INVALID_HANDLE_VALUE) return handle;
  // A GUI program started from a console has no standard handles of its own.
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return nullptr;
  handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                       nullptr);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

void WriteStandardError(std::string_view utf8) {
  if (utf8.empty()) return;
  HANDLE handle = ErrorHandle();
  if (!handle) return;
  DWORD mode = 0, written = 0;
  // GetConsoleMode succeeds only on a console handle, so it tells a console, which takes UTF-16
  // through WriteConsoleW, from a file or pipe, which gets the UTF-8 bytes unchanged.
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring wide = Widen(utf8);
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  }
}

}  // namespace sq::win32
