// The Windows settings dialog's values: the form state shown in the controls and read
// back from them, loaded from and stored to the registry.
#pragma once

#include <optional>
#include <string>

#include "platform/win32/SettingsForm.h"
#include "settings/SettingsStore.h"

namespace sq::win32 {

std::wstring WindowText(HWND hwnd);

// The spin edit's text, and its arrows' position from it.
void SetSpinText(const SettingsForm& form, ControlId spin, const std::string& text);
// The font labels show the message font of form.state.
void ShowFontLabels(const SettingsForm& form);
// Only each radio group's tab stop carries WS_TABSTOP.
void UpdateRadioTabStops(const SettingsForm& form);

// `state` in the controls; it becomes form.state.
void ShowState(SettingsForm& form, const FormState& state);
// What the controls show now, with form.state's swatch colours and font.
FormState ReadState(const SettingsForm& form);

// The stored settings, shown; the first load error, if any (the rest show their defaults).
std::optional<StoreError> LoadSettings(SettingsForm& form);
// What the controls show, stored; the error that stopped it, if any.
std::optional<StoreError> StoreSettings(const SettingsForm& form);

}  // namespace sq::win32
