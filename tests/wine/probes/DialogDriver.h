// The settings dialog run in a probe's own process and worked from a second thread, as
// a user would work it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "dialog/FormLayout.h"
#include "platform/win32/RunModes.h"
#include "platform/win32/UiLanguage.h"
#include "platform/win32/Utf.h"

namespace sq::probe {

// The settings dialog once it is shown, that is with its controls made and its settings
// loaded; null when none is shown within 20 s.
inline HWND WaitForSettingsDialog() {
  const std::wstring title = sq::win32::UiText(sq::TextId::FormCaption);
  for (int waited = 0; waited < 20000; waited += 50) {
    HWND dialog = FindWindowW(L"#32770", title.c_str());
    if (dialog && IsWindowVisible(dialog)) return dialog;
    Sleep(50);
  }
  return nullptr;
}

inline DWORD WINAPI RunDriver(void* drive) {
  (*static_cast<std::function<void()>*>(drive))();
  return 0;
}

// Runs the settings dialog on this thread while `drive` works it from another; returns
// once both have ended.
inline int RunSettingsDialogDrivenBy(std::function<void()> drive) {
  HANDLE driver = CreateThread(nullptr, 0, RunDriver, &drive, 0, nullptr);
  if (!driver) return 1;
  sq::win32::RunConfig();
  WaitForSingleObject(driver, INFINITE);
  CloseHandle(driver);
  return 0;
}

}  // namespace sq::probe
