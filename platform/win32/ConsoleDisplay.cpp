// The console display's power notification.
#include "platform/win32/ConsoleDisplay.h"

#include <cstring>

namespace sq::win32 {

namespace {

constexpr DWORD kDisplayOff = 0;

}  // namespace

void ConsoleDisplay::Follow(HWND window) {
  // A second call would otherwise overwrite the handle of the first registration, which could then
  // no longer be unregistered.
  Stop();
  notification_ = RegisterPowerSettingNotification(window, &GUID_CONSOLE_DISPLAY_STATE, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void ConsoleDisplay::Stop() {
  if (notification_ == nullptr) return;
  UnregisterPowerSettingNotification(notification_);
  notification_ = nullptr;
}

std::optional<bool> ConsoleDisplay::OnFrom(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_POWERBROADCAST || wParam != PBT_POWERSETTINGCHANGE || lParam == 0) return std::nullopt;
  const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
  if (!IsEqualGUID(setting->PowerSetting, GUID_CONSOLE_DISPLAY_STATE) || setting->DataLength < sizeof(DWORD))
    return std::nullopt;
  DWORD state = 0;
  // The data is a byte array with no promised alignment, so it is copied out; the length was
  // checked above.
  std::memcpy(&state, setting->Data, sizeof state);
  // State 2 (dimmed) gives true, 0 gives false.
  return state != kDisplayOff;
}

}  // namespace sq::win32
