// The system's colour and font dialogs as the settings form uses them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "settings/Options.h"

namespace sq::win32 {

// ChooseColorW started on `colour` (0x00BBGGRR); nothing when the user cancels.
std::optional<std::uint32_t> PickColor(HWND owner, std::uint32_t color);

// ChooseFontW for screen fonts, without the effects group and without a size limit,
// started on `font`; nothing when the user cancels.
std::optional<TDFont> PickFont(HWND owner, const TDFont& font);

}  // namespace sq::win32
