// The settings dialog of the Windows build: a modal dialog made from an empty
// template, its controls created from the shared layout table in pixels (laid out at
// 96 dpi, scaled to the dpi of the monitor it is on, and again when it moves to a
// monitor of another dpi), loaded and stored by the dialog model. In English it uses
// the system's message font, its controls widened where a caption needs it. This file
// answers the dialog's messages; the form's other jobs are the Form*.cpp files'.
#include "platform/win32/SettingsForm.h"

#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <string>

#include "dialog/ControlRanges.h"
#include "dialog/ControlValues.h"
#include "platform/win32/DialogPickers.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ErrorBox.h"
#include "platform/win32/FormCaptions.h"
#include "platform/win32/FormControls.h"
#include "platform/win32/FormDpi.h"
#include "platform/win32/FormFont.h"
#include "platform/win32/FormValues.h"
#include "platform/win32/RunModes.h"
#include "platform/win32/UiLanguage.h"
#include "platform/win32/Utf.h"
#include "settings/SettingTable.h"

namespace sq::win32 {
namespace {

using enum ControlId;

void InitForm(HWND dialog, SettingsForm& form) {
  form.dpi = WindowDpi(dialog);
  SetWindowTextW(dialog, Widen(Text(TextId::FormCaption, form.language)).c_str());
  MakeFormFont(form);
  FitCaptions(form);
  PlaceForm(dialog, form);
  CreateControls(dialog, form);
  ShowState(form, FormState{});
  if (std::optional<StoreError> error = LoadSettings(form)) ShowErrorBox(error->Message(form.language), dialog);
}

void StoreAndClose(HWND dialog, const SettingsForm& form) {
  if (std::optional<StoreError> error = StoreSettings(form)) {
    ShowErrorBox(error->Message(form.language), dialog);
    return;
  }
  EndDialog(dialog, IDOK);
}

void ChangeColor(HWND dialog, SettingsForm& form, ControlId swatch) {
  std::int32_t& color = form.state.Shown(*SettingOfControl(swatch)).number;
  if (std::optional<std::uint32_t> chosen = PickColor(dialog, static_cast<std::uint32_t>(color))) {
    color = static_cast<std::int32_t>(*chosen);
    InvalidateRect(form[swatch], nullptr, TRUE);
  }
}

void ChangeFont(HWND dialog, SettingsForm& form) {
  if (std::optional<TDFont> chosen = PickFont(dialog, MessageFont(form.state))) {
    SetMessageFont(form.state, *chosen);
    ShowFontLabels(form);
  }
}

void DrawSwatch(const SettingsForm& form, const DRAWITEMSTRUCT& item) {
  // Only the swatches are drawn here.
  const SettingRow* setting = SettingOfControl(static_cast<ControlId>(static_cast<int>(item.CtlID) - kControlIdBase));
  if (setting == nullptr) return;
  const auto color = static_cast<std::uint32_t>(form.state.Shown(*setting).number);
  HBRUSH fill = CreateSolidBrush(color & 0xFFFFFF);
  FillRect(item.hDC, &item.rcItem, fill);
  DeleteObject(fill);
  FrameRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// One step of a spin edit's arrows, from the number the text holds now.
void StepSpin(const SettingsForm& form, ControlId spin, int delta) {
  const SettingRange& range = SettingOfControl(spin)->range;
  const std::string text = Narrow(WindowText(form[spin]));
  SetSpinText(form, spin, SpinEditText(range, SpinStepValue(range, text, delta)));
  SendMessageW(form[spin], EM_SETSEL, 0, -1);
}

// A spin edit that loses the focus brings a number outside its range into it.
void LeaveSpin(const SettingsForm& form, ControlId spin) {
  const std::string text = Narrow(WindowText(form[spin]));
  const std::string after = SpinTextOnExit(SettingOfControl(spin)->range, text);
  if (after != text) SetSpinText(form, spin, after);
}

// The swatch whose colour the button picks; None for any other control.
ControlId SwatchOfButton(ControlId button) {
  for (const SettingRow& row : SettingTable()) {
    if (row.control.binding == DialogBinding::ColorSwatch && row.control.picker == button) return row.control.id;
  }
  return None;
}

// WM_COMMAND: the buttons, the spin edit losing the focus, and a radio button clicked.
void AnswerCommand(HWND dialog, SettingsForm& form, int item, int code) {
  if (item == IDOK) return StoreAndClose(dialog, form);
  if (item == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return;
  }
  // The spin edit's arrows have no id of the form's.
  if (item <= kControlIdBase || item >= kControlIdBase + static_cast<int>(Count)) return;
  const auto id = static_cast<ControlId>(item - kControlIdBase);
  const ControlKind kind = ControlOf(id).kind;
  if (code == EN_KILLFOCUS && kind == ControlKind::SpinEdit) return LeaveSpin(form, id);
  if (code != BN_CLICKED) return;
  if (const ControlId swatch = SwatchOfButton(id); swatch != None) return ChangeColor(dialog, form, swatch);
  if (id == FontButton) return ChangeFont(dialog, form);
  if (kind == ControlKind::RadioButton) UpdateRadioTabStops(form);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<SettingsForm*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      form = reinterpret_cast<SettingsForm*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      InitForm(dialog, *form);
      return TRUE;
    case WM_COMMAND:
      if (form) AnswerCommand(dialog, *form, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      const ControlId spin = form ? SpinOfArrows(*form, header->hwndFrom) : None;
      if (spin != None && header->code == UDN_DELTAPOS) {
        StepSpin(*form, spin, reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);  // the step is done: no change of its own
        return TRUE;
      }
      return FALSE;
    }
    case WM_DPICHANGED:
      if (form) ChangeDpi(dialog, *form, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return TRUE;
    case WM_DRAWITEM:
      if (form) DrawSwatch(*form, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DESTROY:
      if (form && form->ownsFont) DeleteObject(form->font);
      return FALSE;
  }
  return FALSE;
}

}  // namespace

void RunConfig() {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);

  // An empty dialog template: the controls are made in pixels when it opens.
  struct alignas(4) EmptyTemplate {
    DLGTEMPLATE header;
    WORD menu, windowClass, title;
  } dialogTemplate{};
  dialogTemplate.header.style = kFormStyle;
  dialogTemplate.header.dwExtendedStyle = kFormExStyle;

  SettingsForm form;
  form.language = UiLanguage();
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialogTemplate.header, nullptr, DialogProc,
                          reinterpret_cast<LPARAM>(&form));
}

}  // namespace sq::win32
