// The Windows settings dialog at its dpi.
#include "platform/win32/FormDpi.h"

#include <commctrl.h>

#include "dialog/FormLayout.h"
#include "platform/win32/FormCaptions.h"
#include "platform/win32/FormControls.h"
#include "platform/win32/FormFont.h"
#include "platform/win32/FormValues.h"

namespace sq::win32 {

// Sizes and places the dialog in pixels for form.dpi. PlaceForm grows the scaled client area by
// the window frame and centres the result on the primary screen. ChangeDpi stores the new dpi
// first, because the font, the captions and the control places are all worked out from the form
// after that, and it resizes the dialog last.
void PlaceForm(HWND dialog, const SettingsForm& form) {
  RECT frame{0, 0, form.Scale(form.geometry.clientWidth), form.Scale(form.geometry.clientHeight)};
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, kFormExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ChangeDpi(HWND dialog, SettingsForm& form, int dpi, const RECT& suggested) {
  // With no usable or no new dpi the font and controls stay as they are, and only the dialog
  // moves.
  if (dpi <= 0 || dpi == form.dpi) {
    SetWindowPos(dialog, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  form.dpi = dpi;
  // Both are read before MakeFormFont overwrites them. The old font must outlive the loop below,
  // since the controls use it until WM_SETFONT hands them the new one.
  const HFONT oldFont = form.font;
  const bool ownedOldFont = form.ownsFont;
  MakeFormFont(form);
  FitCaptions(form);
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    HWND control = form.controls[i];
    if (!control) continue;
    const auto id = static_cast<ControlId>(i);
    const ControlRect r = form.geometry.FormRect(id);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(form.font), FALSE);
    SetWindowPos(control, nullptr, form.Scale(r.left), form.Scale(r.top), form.Scale(r.width), form.Scale(r.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (ControlOf(id).kind == ControlKind::Label) SetLabelText(form, id, WindowText(control));
    if (ControlOf(id).kind == ControlKind::TrackBar)
      SendMessageW(control, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(form.Scale(kThumbLength)), 0);
  }
  // The arrows take their place and size from their edit again.
  for (std::size_t i = 0; i < form.upDowns.size(); ++i) {
    // Arrows share their edit's index, and the edits must already have moved.
    if (form.upDowns[i]) SendMessageW(form.upDowns[i], UDM_SETBUDDY, reinterpret_cast<WPARAM>(form.controls[i]), 0);
  }
  // A stock font is not owned and stays.
  if (ownedOldFont) DeleteObject(oldFont);
  SetWindowPos(dialog, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(dialog, nullptr, TRUE);
}

}  // namespace sq::win32
