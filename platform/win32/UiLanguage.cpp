// The core's language rule over the user's UI language.
#include "platform/win32/UiLanguage.h"

#include <windows.h>

#include "platform/win32/Utf.h"

namespace sq::win32 {

Language UiLanguage() {
  static const Language language = LanguageOfLangId(GetUserDefaultUILanguage());
  return language;
}

std::wstring UiText(TextId id) { return Widen(Text(id, UiLanguage())); }

}  // namespace sq::win32
