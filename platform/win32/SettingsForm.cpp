// The settings dialog of the Windows build: a modal dialog made from an empty
// template, its controls created from the shared layout table in pixels (laid out at
// 96 dpi, scaled to the dpi of the monitor it is on, and again when it moves to a
// monitor of another dpi), loaded and stored by the dialog model. In English it uses
// the system's message font, its controls widened where a caption needs it.
#include <windows.h>

#include <commctrl.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dialog/ControlValues.h"
#include "dialog/FormGeometry.h"
#include "dialog/FormLayout.h"
#include "dialog/FormStore.h"
#include "dialog/RadioGroups.h"
#include "platform/win32/DialogPickers.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ErrorBox.h"
#include "platform/win32/RegistryStore.h"
#include "platform/win32/RunModes.h"
#include "platform/win32/UiLanguage.h"
#include "platform/win32/Utf.h"
#include "settings/SettingTable.h"

namespace sq::win32 {
namespace {

using enum ControlId;

constexpr int kControlIdBase = 1000;
// A thumb short enough to leave the ticks room below it in a bar 22 pixels high.
constexpr int kThumbLength = 12;
constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME;

int DialogItemId(ControlId id) {
  if (id == OkButton) return IDOK;
  if (id == CancelButton) return IDCANCEL;
  return kControlIdBase + static_cast<int>(id);
}

struct SettingsForm {
  Language language = Language::Japanese;
  FormGeometry geometry = TableGeometry();
  int dpi = 96;
  HFONT font = nullptr;
  bool ownsFont = false;
  std::array<HWND, static_cast<std::size_t>(Count)> controls{};
  // The arrows of each spin edit, by the edit's id.
  std::array<HWND, static_cast<std::size_t>(Count)> upDowns{};
  // The swatch colours and the message font, which no control holds; the rest of the
  // state lives in the controls.
  FormState state;

  HWND operator[](ControlId id) const { return controls[static_cast<std::size_t>(id)]; }
  int Scale(int pixels) const { return MulDiv(pixels, dpi, 96); }
};

bool IsFirstOfRadioGroup(ControlId id) {
  for (const RadioGroup& group : RadioGroups()) {
    if (group.buttons.front() == id) return true;
  }
  return false;
}

std::wstring WindowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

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

// The width a caption takes in the form's font, in the layout's 96-dpi pixels.
int CaptionWidth(const SettingsForm& form, HDC dc, std::string_view caption, bool prefix) {
  const std::wstring text = Widen(caption);
  RECT extent{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
            DT_CALCRECT | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
  return (extent.right * 96 + form.dpi - 1) / form.dpi;
}

// The English form: every control as wide as its caption needs, around the text the
// room the control's own drawing takes (a check box's square, a button's edges, a
// group's caption indent). The font labels show settings, not captions.
void FitCaptions(SettingsForm& form) {
  if (form.language == Language::Japanese) return;
  constexpr int kBoxBeforeText = 13 + 5;
  constexpr int kButtonEdges = 12;
  constexpr int kGroupCaptionRoom = 20;
  std::vector<int> needs(static_cast<std::size_t>(Count), 0);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, form.font);
  for (const ControlSpec& c : FormControls()) {
    const std::string_view caption = CaptionOf(c.id, form.language);
    const bool prefix = caption.find('&') != std::string_view::npos;
    int& need = needs[static_cast<std::size_t>(c.id)];
    switch (c.kind) {
      case ControlKind::Label:
        if (c.id != FontNameLabel && c.id != FontSizeLabel) need = CaptionWidth(form, dc, caption, prefix) + kLabelRoom;
        break;
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
        need = kBoxBeforeText + CaptionWidth(form, dc, caption, true);
        break;
      case ControlKind::Button:
        need = kButtonEdges + CaptionWidth(form, dc, caption, true);
        break;
      case ControlKind::GroupBox:
      case ControlKind::RadioGroup:
        if (!caption.empty()) need = kGroupCaptionRoom + CaptionWidth(form, dc, caption, true);
        break;
      case ControlKind::TrackBar:
      case ControlKind::SpinEdit:
      case ControlKind::Shape:
      case ControlKind::Edit:
        break;
    }
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  form.geometry = sq::FitCaptions(needs);
}

HWND CreateControl(HWND dialog, const SettingsForm& form, const ControlSpec& c) {
  const wchar_t* windowClass = L"BUTTON";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD exStyle = 0;
  const std::string_view text = CaptionOf(c.id, form.language);
  const bool hasAccessKey = text.find('&') != std::string_view::npos;
  switch (c.kind) {
    case ControlKind::GroupBox:
    case ControlKind::RadioGroup:
      // Made last, under every other control, and clipped by them.
      style |= BS_GROUPBOX | WS_CLIPSIBLINGS;
      break;
    case ControlKind::Label:
      windowClass = L"STATIC";
      style |= SS_LEFTNOWORDWRAP | (hasAccessKey ? 0 : SS_NOPREFIX);
      break;
    case ControlKind::TrackBar:
      windowClass = TRACKBAR_CLASSW;
      style |= TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM | TBS_FIXEDLENGTH;
      break;
    case ControlKind::CheckBox:
      style |= BS_AUTOCHECKBOX;
      break;
    case ControlKind::RadioButton:
      style |= BS_AUTORADIOBUTTON;
      break;
    case ControlKind::SpinEdit:
    case ControlKind::Edit:
      windowClass = L"EDIT";
      style |= ES_AUTOHSCROLL;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case ControlKind::Shape:
      windowClass = L"STATIC";
      style |= SS_OWNERDRAW;
      break;
    case ControlKind::Button:
      style |= (c.id == OkButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      break;
  }
  // Each control starts a group of its own, but for the later buttons of a radio group.
  if (c.kind != ControlKind::RadioButton || IsFirstOfRadioGroup(c.id)) style |= WS_GROUP;
  // Radio buttons take their tab stop from their group's state (UpdateRadioTabStops).
  if (IsTabStop(c) && c.kind != ControlKind::RadioButton) style |= WS_TABSTOP;

  const ControlRect r = form.geometry.FormRect(c.id);
  const std::wstring caption = Widen(text);
  HWND hwnd = CreateWindowExW(exStyle, windowClass, caption.c_str(), style, form.Scale(r.left), form.Scale(r.top),
                              form.Scale(r.width), form.Scale(r.height), dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(DialogItemId(c.id))),
                              GetModuleHandleW(nullptr), nullptr);
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(form.font), FALSE);
  return hwnd;
}

void ShowCredits(HWND owner, Language language) {
  const std::wstring text = Widen(Text(TextId::CreditsText, language));
  const std::wstring caption = Widen(Text(TextId::CreditsCaption, language));
  MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

// A press with Shift held on the FPS check box, any button, shows the credits
// instead of toggling the box.
LRESULT CALLBACK ShowFpsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR language) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      if (wParam & MK_SHIFT) {
        ShowCredits(GetParent(hwnd), static_cast<Language>(language));
        return 0;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, ShowFpsProc, id);
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The arrows sit inside the edit's right end; their steps are handled here.
void AddSpinArrows(HWND dialog, SettingsForm& form, ControlId spin) {
  const SettingRange& range = SettingOfControl(spin)->range;
  HWND arrows = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 0, 0, 0,
                                dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
  form.upDowns[static_cast<std::size_t>(spin)] = arrows;
  SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(form[spin]), 0);
  SendMessageW(arrows, UDM_SETRANGE32, range.low, range.high);
  // One at a time, however long an arrow is held.
  UDACCEL single{0, 1};
  SendMessageW(arrows, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&single));
}

// The spin edit whose arrows `arrows` are; None for any other window.
ControlId SpinOfArrows(const SettingsForm& form, HWND arrows) {
  for (std::size_t i = 0; i < form.upDowns.size(); ++i) {
    if (arrows != nullptr && form.upDowns[i] == arrows) return static_cast<ControlId>(i);
  }
  return None;
}

// Track bars take their range and steps, edit boxes their length limit.
void SetControlRange(const SettingsForm& form, const SettingRow& row) {
  HWND control = form[row.control.id];
  if (row.control.binding == DialogBinding::TextEdit) {
    SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(row.range.high), 0);
  } else if (row.control.binding == DialogBinding::TrackBar) {
    const TrackBarRange range = TrackBarRangeOf(row.control.id);
    SendMessageW(control, TBM_SETRANGEMIN, FALSE, range.min);
    SendMessageW(control, TBM_SETRANGEMAX, FALSE, range.max);
    SendMessageW(control, TBM_SETLINESIZE, 0, range.lineStep);
    SendMessageW(control, TBM_SETPAGESIZE, 0, range.pageStep);
    SendMessageW(control, TBM_SETTICFREQ, static_cast<WPARAM>(range.tickFrequency), 0);
    SendMessageW(control, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(form.Scale(kThumbLength)), 0);
  }
}

void CreateControls(HWND dialog, SettingsForm& form) {
  std::vector<ControlId> order;
  std::vector<ControlId> groups;
  for (ControlId id : CreationOrder()) {
    const ControlKind kind = ControlOf(id).kind;
    (kind == ControlKind::GroupBox || kind == ControlKind::RadioGroup ? groups : order).push_back(id);
  }
  // Inner group boxes above the outer ones, so that neither clips the other away.
  order.insert(order.end(), groups.rbegin(), groups.rend());
  for (ControlId id : order) {
    form.controls[static_cast<std::size_t>(id)] = CreateControl(dialog, form, ControlOf(id));
    if (ControlOf(id).kind == ControlKind::Label) SetLabelText(form, id, Widen(CaptionOf(id, form.language)));
    if (ControlOf(id).kind == ControlKind::SpinEdit) AddSpinArrows(dialog, form, id);
  }
  for (const SettingRow& row : SettingTable()) SetControlRange(form, row);
  SetWindowSubclass(form[ShowFpsBox], ShowFpsProc, 1, static_cast<DWORD_PTR>(form.language));
}

void SetChecked(const SettingsForm& form, ControlId id, bool on) {
  SendMessageW(form[id], BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool IsChecked(const SettingsForm& form, ControlId id) { return SendMessageW(form[id], BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The index of the group's checked button, -1 when none is.
std::int32_t CheckedIndex(const SettingsForm& form, const RadioGroup& group) {
  for (std::size_t i = 0; i < group.buttons.size(); ++i) {
    if (IsChecked(form, group.buttons[i])) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Only each group's tab stop carries WS_TABSTOP.
void UpdateRadioTabStops(const SettingsForm& form) {
  for (const RadioGroup& group : RadioGroups()) {
    const ControlId stop = RadioTabStop(group, CheckedIndex(form, group));
    for (ControlId id : group.buttons) {
      const LONG style = GetWindowLongW(form[id], GWL_STYLE);
      SetWindowLongW(form[id], GWL_STYLE, id == stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
  }
}

void SetSpinText(const SettingsForm& form, ControlId spin, const std::string& text) {
  SetWindowTextW(form[spin], Widen(text).c_str());
  SendMessageW(form.upDowns[static_cast<std::size_t>(spin)], UDM_SETPOS32, 0,
               SpinEditValue(SettingOfControl(spin)->range, text));
}

void ShowFontLabels(const SettingsForm& form) {
  SetLabelText(form, FontNameLabel, Widen(form.state.fontNameLabel));
  SetLabelText(form, FontSizeLabel, Widen(form.state.fontSizeLabel));
}

void ShowSetting(const SettingsForm& form, const SettingRow& row) {
  const SettingValue& value = form.state.Shown(row);
  HWND control = form[row.control.id];
  switch (row.control.binding) {
    case DialogBinding::TrackBar:
      SendMessageW(control, TBM_SETPOS, TRUE, value.number);
      break;
    case DialogBinding::SpinEdit:
      SetSpinText(form, row.control.id, value.text);
      break;
    case DialogBinding::CheckBox:
      SetChecked(form, row.control.id, value.number != 0);
      break;
    case DialogBinding::RadioPair:
    case DialogBinding::RadioGroup: {
      const RadioGroup& group = RadioGroupOf(row);
      const std::int32_t selected = group.Selected(form.state);
      for (std::size_t i = 0; i < group.buttons.size(); ++i) {
        SetChecked(form, group.buttons[i], static_cast<std::int32_t>(i) == selected);
      }
      break;
    }
    case DialogBinding::ColorSwatch:
      InvalidateRect(control, nullptr, TRUE);
      break;
    case DialogBinding::TextEdit:
      SetWindowTextW(control, Widen(value.text).c_str());
      break;
    case DialogBinding::FontDialog:  // the labels show the font
      break;
  }
}

void ShowState(SettingsForm& form, const FormState& state) {
  form.state = state;
  for (const SettingRow& row : SettingTable()) ShowSetting(form, row);
  UpdateRadioTabStops(form);
  ShowFontLabels(form);
}

// What the row's control shows now, into `state`; swatches and the font keep theirs.
void ReadSetting(const SettingsForm& form, const SettingRow& row, FormState& state) {
  SettingValue& value = state.Shown(row);
  HWND control = form[row.control.id];
  switch (row.control.binding) {
    case DialogBinding::TrackBar:
      value.number = static_cast<std::int32_t>(SendMessageW(control, TBM_GETPOS, 0, 0));
      break;
    case DialogBinding::CheckBox:
      value.number = IsChecked(form, row.control.id);
      break;
    case DialogBinding::RadioPair:
    case DialogBinding::RadioGroup: {
      const RadioGroup& group = RadioGroupOf(row);
      group.Select(state, CheckedIndex(form, group));
      break;
    }
    case DialogBinding::SpinEdit:
    case DialogBinding::TextEdit:
      value.text = Narrow(WindowText(control));
      break;
    case DialogBinding::ColorSwatch:
    case DialogBinding::FontDialog:
      break;
  }
}

FormState ReadState(const SettingsForm& form) {
  FormState state = form.state;
  for (const SettingRow& row : SettingTable()) ReadSetting(form, row, state);
  return state;
}

void PlaceForm(HWND dialog, const SettingsForm& form) {
  RECT frame{0, 0, form.Scale(form.geometry.clientWidth), form.Scale(form.geometry.clientHeight)};
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, kFormExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// WM_DPICHANGED: the layout again at the new dpi, and the suggested place.
void ChangeDpi(HWND dialog, SettingsForm& form, int dpi, const RECT& suggested) {
  if (dpi <= 0 || dpi == form.dpi) {
    SetWindowPos(dialog, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  form.dpi = dpi;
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
    if (form.upDowns[i]) SendMessageW(form.upDowns[i], UDM_SETBUDDY, reinterpret_cast<WPARAM>(form.controls[i]), 0);
  }
  if (ownedOldFont) DeleteObject(oldFont);
  SetWindowPos(dialog, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(dialog, nullptr, TRUE);
}

void InitForm(HWND dialog, SettingsForm& form) {
  form.dpi = WindowDpi(dialog);
  SetWindowTextW(dialog, Widen(Text(TextId::FormCaption, form.language)).c_str());
  MakeFormFont(form);
  FitCaptions(form);
  PlaceForm(dialog, form);
  CreateControls(dialog, form);
  ShowState(form, FormState{});

  FormState loaded;
  std::optional<StoreError> error;
  {
    RegistryStore store;
    error = LoadForm(store, loaded);
  }
  ShowState(form, loaded);
  if (error) ShowErrorBox(error->Message(form.language), dialog);
}

void StoreAndClose(HWND dialog, const SettingsForm& form) {
  std::optional<StoreError> error;
  {
    RegistryStore store;
    error = StoreForm(store, ReadState(form));
  }
  if (error) {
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
