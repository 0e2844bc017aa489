// The refresh rate from the current display settings.
#include "platform/win32/MonitorRefresh.h"

#include <windows.h>

namespace sq::win32 {

namespace {

// 0 and 1 stand for the hardware's default rate: unknown.
std::int64_t IntervalForHertz(DWORD hertz) { return hertz > 1 ? 1'000'000'000 / static_cast<std::int64_t>(hertz) : 0; }

}  // namespace

void MonitorRefresh::Update() {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  // Null: the display device of the primary monitor, which the saver's scene covers.
  intervalNs_ = EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) && (mode.dmFields & DM_DISPLAYFREQUENCY) != 0
                    ? IntervalForHertz(mode.dmDisplayFrequency)
                    : 0;
}

}  // namespace sq::win32
