// The conversion between the core's TDFont and a LOGFONT, for the text renderer and the
// font picker alike.
#pragma once

#include <windows.h>

#include "settings/Options.h"

namespace sq::win32 {

// The font's face (cut to LF_FACESIZE - 1 characters), style bits and character set,
// with `height` as the LOGFONT height (negative: the character height in pixels).
LOGFONTW LogFontOfHeight(const TDFont& font, LONG height);
// Size in points to a LOGFONT height at `dpi` pixels per inch.
LOGFONTW ToLogFont(const TDFont& font, int dpi);
// And back.
TDFont FromLogFont(const LOGFONTW& logFont, int dpi);

}  // namespace sq::win32
