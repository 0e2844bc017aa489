// The colour and font pickers of the settings form.
#include "platform/win32/DialogPickers.h"

#include <commdlg.h>

#include <algorithm>
#include <string>

#include "platform/win32/Utf.h"

namespace sq::win32 {
namespace {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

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

LOGFONTW ToLogFont(const TDFont& font, int dpi) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(font.Size, dpi, 72);
  lf.lfWeight = (font.Style & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (font.Style & fsItalic) ? TRUE : FALSE;
  lf.lfUnderline = (font.Style & fsUnderline) ? TRUE : FALSE;
  lf.lfStrikeOut = (font.Style & fsStrikeOut) ? TRUE : FALSE;
  lf.lfCharSet = font.Charset;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  const std::wstring name = Widen(font.Name);
  const std::size_t length = std::min<std::size_t>(name.size(), LF_FACESIZE - 1);
  std::copy_n(name.begin(), length, lf.lfFaceName);
  lf.lfFaceName[length] = L'\0';
  return lf;
}

TDFont FromLogFont(const LOGFONTW& lf, int dpi) {
  TDFont font;
  font.Size = -MulDiv(lf.lfHeight, 72, dpi);
  font.Name = Narrow(std::wstring_view(lf.lfFaceName, wcsnlen(lf.lfFaceName, LF_FACESIZE)));
  font.Style = static_cast<std::uint8_t>((lf.lfWeight >= FW_BOLD ? fsBold : 0) | (lf.lfItalic ? fsItalic : 0) |
                                         (lf.lfUnderline ? fsUnderline : 0) | (lf.lfStrikeOut ? fsStrikeOut : 0));
  font.Charset = lf.lfCharSet;
  return font;
}

std::optional<TDFont> PickFont(HWND owner, const TDFont& font) {
  const int dpi = ScreenDpi();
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
