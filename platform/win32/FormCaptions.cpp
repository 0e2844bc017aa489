// Labels fitted to their text, and the English form fitted to its captions.
#include "platform/win32/FormCaptions.h"

#include <algorithm>
#include <string_view>

#include "platform/win32/Utf.h"

namespace sq::win32 {
namespace {

// The width a caption takes in the form's font, in the layout's 96-dpi pixels.
int CaptionWidth(const SettingsForm& form, HDC dc, std::string_view caption, bool prefix) {
  const std::wstring text = Widen(caption);
  RECT extent{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
            DT_CALCRECT | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
  return (extent.right * 96 + form.dpi - 1) / form.dpi;
}

}  // namespace

// Labels fit their text, from their place in the layout.
void SetLabelText(const SettingsForm& form, ControlId id, const std::wstring& text) {
  HWND label = form[id];
  SetWindowTextW(label, text.c_str());
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, form.font);
  RECT extent{0, 0, 0, 0};
  const UINT prefix = (GetWindowLongW(label, GWL_STYLE) & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_SINGLELINE | prefix);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  const ControlRect r = form.geometry.Rect(id);
  SetWindowPos(label, nullptr, 0, 0, extent.right, std::max<int>(extent.bottom, form.Scale(r.height)),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The English form: every control as wide as its caption needs, around the text the
// room the control's own drawing takes (a check box's square, a button's edges, a
// group's caption indent).
void FitCaptions(SettingsForm& form) {
  if (form.language == Language::Japanese) return;
  constexpr int kBoxBeforeText = 13 + 5;
  constexpr int kButtonEdges = 12;
  constexpr int kGroupCaptionRoom = 20;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, form.font);
  form.geometry = sq::FitCaptions([&](const ControlSpec& c, CaptionPlace place) {
    const std::string_view caption = CaptionOf(c.id, form.language);
    switch (place) {
      case CaptionPlace::Label:
        return CaptionWidth(form, dc, caption, caption.find('&') != std::string_view::npos);
      case CaptionPlace::BoxText:
        return kBoxBeforeText + CaptionWidth(form, dc, caption, true);
      case CaptionPlace::ButtonFace:
        return kButtonEdges + CaptionWidth(form, dc, caption, true);
      case CaptionPlace::GroupFrame:
        return caption.empty() ? 0 : kGroupCaptionRoom + CaptionWidth(form, dc, caption, true);
      case CaptionPlace::None:
        break;
    }
    return 0;
  });
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
}

}  // namespace sq::win32
