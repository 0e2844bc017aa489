// TDFont to LOGFONT and back.
#include "platform/win32/LogFont.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/win32/Utf.h"

namespace sq::win32 {

// Converts between TDFont and LOGFONTW, mapping style bits to weight and flags and back. ToLogFont
// only works out the height and leaves the rest to LogFontOfHeight. FromLogFont reverses both
// steps and needs the same dpi to return the same point size.
LOGFONTW LogFontOfHeight(const TDFont& font, LONG height) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = (font.Style & FontStyle::kBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (font.Style & FontStyle::kItalic) ? TRUE : FALSE;
  lf.lfUnderline = (font.Style & FontStyle::kUnderline) ? TRUE : FALSE;
  lf.lfStrikeOut = (font.Style & FontStyle::kStrikeOut) ? TRUE : FALSE;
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

// Negative for a character height: 10 points at 96 dpi is 13.33, rounded to -13.
LOGFONTW ToLogFont(const TDFont& font, int dpi) { return LogFontOfHeight(font, static_cast<LONG>(-MulDiv(font.Size, dpi, 72))); }

TDFont FromLogFont(const LOGFONTW& lf, int dpi) {
  TDFont font;
  // -13 at 96 dpi gives 9.75, rounded back to 10.
  font.Size = -MulDiv(lf.lfHeight, 72, dpi);
  // The length is bounded in case the face fills the array without a terminator.
  font.Name = Narrow(std::wstring_view(lf.lfFaceName, wcsnlen(lf.lfFaceName, LF_FACESIZE)));
  // Weight 600 reads as not bold; 800 reads as bold and would go back as 700.
  font.Style = static_cast<std::uint8_t>((lf.lfWeight >= FW_BOLD ? FontStyle::kBold : 0) | (lf.lfItalic ? FontStyle::kItalic : 0) |
                                         (lf.lfUnderline ? FontStyle::kUnderline : 0) | (lf.lfStrikeOut ? FontStyle::kStrikeOut : 0));
  font.Charset = lf.lfCharSet;
  return font;
}

}  // namespace sq::win32
