// The Windows settings dialog's captions: labels as wide as their text, and the
// English form's controls widened where a caption needs more room than the layout gives.
#pragma once

#include <string>

#include "platform/win32/SettingsForm.h"

namespace sq::win32 {

// Puts `text` on the label and sizes the label to it, from its place in the layout.
void SetLabelText(const SettingsForm& form, ControlId id, const std::wstring& text);

// The English form's geometry, measured in form.font; the Japanese form keeps the table's.
void FitCaptions(SettingsForm& form);

}  // namespace sq::win32
