// The Windows settings dialog's values in its controls, and in the registry.
#include "platform/win32/FormValues.h"

#include <commctrl.h>

#include <cstdint>

#include "dialog/ControlRanges.h"
#include "dialog/ControlValues.h"
#include "dialog/FormStore.h"
#include "dialog/RadioGroups.h"
#include "platform/win32/FormCaptions.h"
#include "platform/win32/RegistryStore.h"
#include "platform/win32/Utf.h"
#include "settings/SettingTable.h"

namespace sq::win32 {
namespace {

using enum ControlId;

// Carries the settings between the form state, the controls and the registry. ShowState replaces
// form.state and walks the setting table to fill the controls; ReadState walks the same table the
// other way, over a copy of form.state. In both directions a row's binding picks how its control
// is handled, and radio rows go through their RadioGroup instead of a single window. LoadSettings
// and StoreSettings join these two to a RegistryStore.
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

void ShowSetting(const SettingsForm& form, const SettingRow& row) {
  // The value comes from form.state, so that must be up to date before the call.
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
        // BM_SETCHECK leaves the other buttons of a group alone, so each one is set or cleared
        // here. With three buttons and index 1 selected, they get unchecked, checked, unchecked.
        SetChecked(form, group.buttons[i], static_cast<std::int32_t>(i) == selected);
      }
      break;
    }
    case DialogBinding::ColorSwatch:
      // No value is sent to a swatch; it is only made to repaint.
      InvalidateRect(control, nullptr, TRUE);
      break;
    case DialogBinding::TextEdit:
      SetWindowTextW(control, Widen(value.text).c_str());
      break;
    case DialogBinding::FontDialog:  // the labels show the font
      break;
  }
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
      // Gives 1 or 0, so a stored 5 shows as checked and reads back as 1.
      value.number = IsChecked(form, row.control.id);
      break;
    case DialogBinding::RadioPair:
    case DialogBinding::RadioGroup: {
      const RadioGroup& group = RadioGroupOf(row);
      // With no button checked, Select is handed -1.
      group.Select(state, CheckedIndex(form, group));
      break;
    }
    case DialogBinding::SpinEdit:
    case DialogBinding::TextEdit:
      // A spin edit is read by its text as typed, not by its arrows' position, and no range is
      // applied here.
      value.text = Narrow(WindowText(control));
      break;
    case DialogBinding::ColorSwatch:
    case DialogBinding::FontDialog:
      break;
  }
}

}  // namespace

std::wstring WindowText(HWND hwnd) {
  // One character more for the terminator, which GetWindowTextW writes too. The length asked for
  // may exceed the real text, so the string is then cut to the count copied; an empty window gives
  // an empty string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

void SetSpinText(const SettingsForm& form, ControlId spin, const std::string& text) {
  SetWindowTextW(form[spin], Widen(text).c_str());
  // The arrows keep a position of their own, set here from the same text. `spin` must belong to a
  // setting row, as its range is read through the result unchecked.
  SendMessageW(form.upDowns[static_cast<std::size_t>(spin)], UDM_SETPOS32, 0,
               SpinEditValue(SettingOfControl(spin)->range, text));
}

void ShowFontLabels(const SettingsForm& form) {
  SetLabelText(form, FontNameLabel, Widen(form.state.fontNameLabel));
  SetLabelText(form, FontSizeLabel, Widen(form.state.fontSizeLabel));
}

void UpdateRadioTabStops(const SettingsForm& form) {
  for (const RadioGroup& group : RadioGroups()) {
    // Follows the buttons' present check marks, so it has to run after they change.
    const ControlId stop = RadioTabStop(group, CheckedIndex(form, group));
    for (ControlId id : group.buttons) {
      const LONG style = GetWindowLongW(form[id], GWL_STYLE);
      // Only the WS_TABSTOP bit changes; the other style bits are written back as read.
      SetWindowLongW(form[id], GWL_STYLE, id == stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
  }
}

void ShowState(SettingsForm& form, const FormState& state) {
  // Must come first: ShowSetting and ShowFontLabels read form.state, not the parameter.
  form.state = state;
  for (const SettingRow& row : SettingTable()) ShowSetting(form, row);
  UpdateRadioTabStops(form);
  ShowFontLabels(form);
}

FormState ReadState(const SettingsForm& form) {
  // Starting from a copy keeps the values that ReadSetting skips.
  FormState state = form.state;
  for (const SettingRow& row : SettingTable()) ReadSetting(form, row, state);
  return state;
}

std::optional<StoreError> LoadSettings(SettingsForm& form) {
  FormState loaded;
  std::optional<StoreError> error;
  {
    // The block destroys the store before any control is touched.
    RegistryStore store;
    error = LoadForm(store, loaded);
  }
  // Shown even after an error, so the dialog is filled either way.
  ShowState(form, loaded);
  return error;
}

std::optional<StoreError> StoreSettings(const SettingsForm& form) {
  RegistryStore store;
  // Takes the controls' present values; form.state itself is not updated by storing.
  return StoreForm(store, ReadState(form));
}

}  // namespace sq::win32
