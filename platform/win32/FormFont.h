// The Windows settings dialog's font, at the form's dpi.
#pragma once

#include "platform/win32/SettingsForm.h"

namespace sq::win32 {

// Makes form.font (and says in form.ownsFont whether it must be deleted): in Japanese
// the form's face at 12 pixels, in English or where the face is missing the system's
// message font, else the stock GUI font.
void MakeFormFont(SettingsForm& form);

}  // namespace sq::win32
