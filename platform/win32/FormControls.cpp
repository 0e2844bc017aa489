// Making the Windows settings dialog's controls.
#include "platform/win32/FormControls.h"

#include <commctrl.h>

#include <string>
#include <string_view>
#include <vector>

#include "dialog/ControlRanges.h"
#include "dialog/ControlValues.h"
#include "dialog/FormLayout.h"
#include "dialog/RadioGroups.h"
#include "platform/win32/FormCaptions.h"
#include "platform/win32/Utf.h"
#include "settings/SettingTable.h"

namespace sq::win32 {
namespace {

using enum ControlId;

// The dialog manager turns Enter and Escape into IDOK and IDCANCEL, so these two buttons need the
// standard ids. Every other control gets the base plus its enum value: value 7 becomes
// kControlIdBase + 7.
int DialogItemId(ControlId id) {
  if (id == OkButton) return IDOK;
  if (id == CancelButton) return IDCANCEL;
  return kControlIdBase + static_cast<int>(id);
}

bool IsFirstOfRadioGroup(ControlId id) {
  for (const RadioGroup& group : RadioGroups()) {
    if (group.buttons.front() == id) return true;
  }
  return false;
}

// Maps the control's kind to a window class and styles, then creates it at its scaled place with
// the form's font. A kind that sets no class is a BUTTON.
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
      // The style stays with the label: SetLabelText reads it back, so a text put there later is
      // measured as it is drawn, and an ampersand in it shows as itself if the first caption had
      // none.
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
      // The parent draws this one on WM_DRAWITEM.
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

  // The controls are direct children of the dialog, even those inside a group box, so the place
  // must be relative to the form.
  const ControlRect r = form.geometry.FormRect(c.id);
  const std::wstring caption = Widen(text);
  HWND hwnd = CreateWindowExW(exStyle, windowClass, caption.c_str(), style, form.Scale(r.left), form.Scale(r.top),
                              form.Scale(r.width), form.Scale(r.height), dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(DialogItemId(c.id))),
                              GetModuleHandleW(nullptr), nullptr);
  // WM_SETFONT does not hand over the font: it must live as long as the controls.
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
    // The second press of a quick pair arrives as a double click, which would toggle the box if it
    // were passed on.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      if (wParam & MK_SHIFT) {
        ShowCredits(GetParent(hwnd), static_cast<Language>(language));
        // Returning without DefSubclassProc is what keeps the press from the button.
        return 0;
      }
      break;
    case WM_NCDESTROY:
      // This is the last message the window gets, and so the latest point at which to take the
      // subclass off.
      RemoveWindowSubclass(hwnd, ShowFpsProc, id);
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The arrows sit inside the edit's right end; their steps are handled here.
void AddSpinArrows(HWND dialog, SettingsForm& form, ControlId spin) {
  // Each spin edit must have a setting, since its range is read without a check.
  const SettingRange& range = SettingOfControl(spin)->range;
  // Created without a size: UDM_SETBUDDY places the arrows at the edit and narrows it to make
  // room. Without UDS_SETBUDDYINT they do not write the number into the edit themselves.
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

// Track bars take their range and steps, edit boxes their length limit.
void SetControlRange(const SettingsForm& form, const SettingRow& row) {
  HWND control = form[row.control.id];
  if (row.control.binding == DialogBinding::TextEdit) {
    // For a text setting the range's upper end is the greatest number of characters.
    SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(row.range.high), 0);
  } else if (row.control.binding == DialogBinding::TrackBar) {
    const TrackBarRange range = TrackBarRangeOf(row.control.id);
    SendMessageW(control, TBM_SETRANGEMIN, FALSE, range.min);
    SendMessageW(control, TBM_SETRANGEMAX, FALSE, range.max);
    SendMessageW(control, TBM_SETLINESIZE, 0, range.lineStep);
    SendMessageW(control, TBM_SETPAGESIZE, 0, range.pageStep);
    SendMessageW(control, TBM_SETTICFREQ, static_cast<WPARAM>(range.tickFrequency), 0);
    // Takes effect only because the track bar was created with TBS_FIXEDLENGTH.
    SendMessageW(control, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(form.Scale(kThumbLength)), 0);
  }
}

}  // namespace

void CreateControls(HWND dialog, SettingsForm& form) {
  std::vector<ControlId> order;
  std::vector<ControlId> groups;
  // Group boxes are held back and appended in reverse. An outer group A, a label L and an inner
  // group B, in that order, are made as L, B, A.
  for (ControlId id : CreationOrder()) {
    const ControlKind kind = ControlOf(id).kind;
    (kind == ControlKind::GroupBox || kind == ControlKind::RadioGroup ? groups : order).push_back(id);
  }
  // Inner group boxes above the outer ones, so that neither clips the other away.
  order.insert(order.end(), groups.rbegin(), groups.rend());
  for (ControlId id : order) {
    // Stored before the calls below, which look the control up in the form by its id.
    form.controls[static_cast<std::size_t>(id)] = CreateControl(dialog, form, ControlOf(id));
    if (ControlOf(id).kind == ControlKind::Label) SetLabelText(form, id, Widen(CaptionOf(id, form.language)));
    if (ControlOf(id).kind == ControlKind::SpinEdit) AddSpinArrows(dialog, form, id);
  }
  for (const SettingRow& row : SettingTable()) SetControlRange(form, row);
  SetWindowSubclass(form[ShowFpsBox], ShowFpsProc, 1, static_cast<DWORD_PTR>(form.language));
}

ControlId SpinOfArrows(const SettingsForm& form, HWND arrows) {
  for (std::size_t i = 0; i < form.upDowns.size(); ++i) {
    // Slots are indexed by ControlId, so the index is the answer. The null test keeps a null
    // handle from matching a slot without arrows.
    if (arrows != nullptr && form.upDowns[i] == arrows) return static_cast<ControlId>(i);
  }
  return None;
}

}  // namespace sq::win32
