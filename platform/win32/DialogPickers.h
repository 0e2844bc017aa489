// The system's colour and font dialogs as the settings form uses them, and the
// conversion between the core's TDFont and a LOGFONT.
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

// Size in points to and from a LOGFONT height at `dpi` pixels per inch.
LOGFONTW ToLogFont(const TDFont& font, int dpi);
TDFont FromLogFont(const LOGFONTW& logFont, int dpi);

}  // namespace sq::win32
