// Runs the settings dialog in this process and walks its controls as the Tab key does.
//   dialog_tab_probe [CAPTION]...   prints "stops=" with every control Tab reaches,
//                                   from the first: a button by its caption, a track
//                                   bar as "track bar", an edit as "edit/N" with its
//                                   length limit N; then clicks each radio button
//                                   CAPTION in turn and prints the walk again; then
//                                   cancels
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/win32/Utf.h"
#include "tests/wine/probes/DialogDriver.h"
#include "tests/wine/probes/ProbeOutput.h"

namespace {

using sq::probe::PrintLine;
using sq::win32::Narrow;

std::string NameOf(HWND control) {
  wchar_t windowClass[64] = {};
  GetClassNameW(control, windowClass, 64);
  if (lstrcmpiW(windowClass, TRACKBAR_CLASSW) == 0) return "track bar";
  if (lstrcmpiW(windowClass, L"Edit") == 0) {
    return "edit/" + std::to_string(SendMessageW(control, EM_GETLIMITTEXT, 0, 0));
  }
  wchar_t text[256] = {};
  GetWindowTextW(control, text, 256);
  return Narrow(text);
}

void PrintTabStops(HWND dialog) {
  std::string stops;
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  HWND control = first;
  for (int n = 0; control && n < 100; ++n) {
    stops += (stops.empty() ? "" : " | ") + NameOf(control);
    control = GetNextDlgTabItem(dialog, control, FALSE);
    if (control == first) break;
  }
  PrintLine("stops=" + stops);
}

void Drive(const std::vector<std::wstring>& clicks) {
  HWND dialog = sq::probe::WaitForSettingsDialog();
  if (!dialog) {
    PrintLine("no dialog");
    return;
  }
  PrintTabStops(dialog);
  for (const std::wstring& caption : clicks) {
    HWND button = FindWindowExW(dialog, nullptr, L"Button", caption.c_str());
    if (!button) {
      PrintLine("no button " + Narrow(caption));
      continue;
    }
    SendMessageW(button, BM_CLICK, 0, 0);
    PrintTabStops(dialog);
  }
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  sq::probe::UseBinaryStdout();
  std::vector<std::wstring> clicks(argv + 1, argv + argc);
  return sq::probe::RunSettingsDialogDrivenBy([&] { Drive(clicks); });
}
