// The colour and font pickers of the settings form.
#include "platform/win32/DialogPickers.h"

#include <commdlg.h>

#include <algorithm>
#include <string>

#include "platform/win32/Dpi.h"
#include "platform/win32/LogFont.h"

namespace sq::win32 {

std::optional<std::uint32_t> PickColor(HWND owner, std::uint32_t color) {
  // The custom colours last as long as the process, as the dialog expects.
  static COLORREF customColors[16] = {
      0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
      0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
  };
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = color & 0xFFFFFF;
  cc.lpCustColors = customColors;
  cc.Flags = CC_RGBINIT;
  if (!ChooseColorW(&cc)) return std::nullopt;
  return static_cast<std::uint32_t>(cc.rgbResult);
}

std::optional<TDFont> PickFont(HWND owner, const TDFont& font) {
  const int dpi = SystemDpi();
  LOGFONTW lf = ToLogFont(font, dpi);
  CHOOSEFONTW cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = owner;
  cf.lpLogFont = &lf;
  // No CF_EFFECTS (no underline, strike-out or colour) and no CF_LIMITSIZE.
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  cf.rgbColors = GetSysColor(COLOR_WINDOWTEXT);
  if (!ChooseFontW(&cf)) return std::nullopt;
  return FromLogFont(lf, dpi);
}

}  // namespace sq::win32
