// The Windows settings dialog's controls, made from the shared layout table.
#pragma once

#include "platform/win32/SettingsForm.h"

namespace sq::win32 {

// A thumb short enough to leave the ticks room below it in a bar 22 pixels high.
inline constexpr int kThumbLength = 12;

// Makes every control of the layout in `dialog`, in tab order, at form.geometry's places
// scaled to form.dpi, with their ranges, a spin edit's arrows and the FPS box's credits.
void CreateControls(HWND dialog, SettingsForm& form);

// The spin edit whose arrows `arrows` are; None for any other window.
ControlId SpinOfArrows(const SettingsForm& form, HWND arrows);

}  // namespace sq::win32
