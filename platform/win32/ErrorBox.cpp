/*
 * Shows a UTF-8 message in a modal box: the core completes the text, which is then widened for the
 * Windows call.
 */
#include "platform/win32/ErrorBox.h"

#include <windows.h>

#include "platform/win32/UiLanguage.h"
#include "platform/win32/Utf.h"
#include "settings/SettingsStore.h"

namespace sq::win32 {

void ShowErrorBox(std::string_view message, HWND owner) {
  const std::wstring text = Widen(ErrorBoxText(message));
  MessageBoxW(owner, text.c_str(), UiText(TextId::AppTitle).c_str(), MB_ICONSTOP | MB_OK);
}

}  // namespace sq::win32
