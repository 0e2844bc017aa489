// The Windows settings dialog's size and place at its dpi, and its move to a monitor of
// another dpi.
#pragma once

#include "platform/win32/SettingsForm.h"

namespace sq::win32 {

// The dialog's frame around the form's client area, centred on the primary screen.
void PlaceForm(HWND dialog, const SettingsForm& form);

// WM_DPICHANGED: the layout again at `dpi`, and the suggested place.
void ChangeDpi(HWND dialog, SettingsForm& form, int dpi, const RECT& suggested);

}  // namespace sq::win32
