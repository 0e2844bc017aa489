// The Windows settings dialog's font.
#include "platform/win32/FormFont.h"

#include <string>

#include "dialog/FormLayout.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/Utf.h"

namespace sq::win32 {
namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceInstalled(const std::wstring& face) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &lf, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace

// In Japanese the form's font at 12 pixels, in English or where the face is missing the
// system's message font.
void MakeFormFont(SettingsForm& form) {
  const std::wstring face = Widen(kFormFontFace);
  if (form.language == Language::Japanese && FaceInstalled(face)) {
    form.font = CreateFontW(-form.Scale(kFormFontPixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, kShiftJisCharset,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            face.c_str());
  } else {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
      // The system's metrics are at its own dpi, which may not be the form's.
      metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, form.dpi, SystemDpi());
      form.font = CreateFontIndirectW(&metrics.lfMessageFont);
    }
  }
  form.ownsFont = form.font != nullptr;
  if (!form.font) form.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace sq::win32
