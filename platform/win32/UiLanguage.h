// The language of the Windows build's windows and boxes: the user's UI language.
#pragma once

#include <string>

#include "text/Language.h"
#include "text/UiText.h"

namespace sq::win32 {

// From GetUserDefaultUILanguage at the first call; the same answer for the rest of the run.
Language UiLanguage();

// A text of the table in the UI language, as UTF-16.
std::wstring UiText(TextId id);

}  // namespace sq::win32
