// Runs the settings dialog in this process and moves it between monitors of other dpi
// as Windows does: WM_DPICHANGED with the new dpi and a suggested window rectangle.
//   dialog_dpi_probe DPI...   for 96 (as opened) and then each DPI, prints
//                             "dpi=D suggested=L,T,R,B window=L,T,R,B client=WxH
//                             ok=X,Y,W,H font=H", the OK button in client coordinates
//                             and the height of the controls' font; then cancels
#include <windows.h>

#include <string>
#include <vector>

#include "dialog/FormLayout.h"
#include "scene/Arith.h"
#include "tests/wine/probes/DialogDriver.h"
#include "tests/wine/probes/ProbeOutput.h"

namespace {

using sq::probe::PrintLine;

std::string Rect(const RECT& r, bool asSize = false) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(asSize ? r.right - r.left : r.right) + "," +
         std::to_string(asSize ? r.bottom - r.top : r.bottom);
}

void Report(HWND dialog, int dpi, const RECT& suggested) {
  RECT window{}, client{}, ok{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  HWND button = GetDlgItem(dialog, IDOK);
  GetWindowRect(button, &ok);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&ok), 2);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), sizeof font, &font);
  PrintLine("dpi=" + std::to_string(dpi) + " suggested=" + Rect(suggested) + " window=" + Rect(window) +
            " client=" + std::to_string(client.right) + "x" + std::to_string(client.bottom) + " ok=" +
            Rect(ok, true) + " font=" + std::to_string(font.lfHeight));
}

void Drive(const std::vector<int>& dpis) {
  HWND dialog = sq::probe::WaitForSettingsDialog();
  if (!dialog) {
    PrintLine("no dialog");
    return;
  }
  RECT opened{};
  GetWindowRect(dialog, &opened);
  Report(dialog, 96, opened);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE));
  int step = 0;
  for (int dpi : dpis) {
    // What Windows would suggest: the client scaled, somewhere on the other monitor.
    RECT suggested{0, 0, MulDiv(sq::kFormClientWidth, dpi, 96), MulDiv(sq::kFormClientHeight, dpi, 96)};
    AdjustWindowRectEx(&suggested, style, FALSE, exStyle);
    OffsetRect(&suggested, 40 + 30 * ++step - suggested.left, 20 - suggested.top);
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Report(dialog, dpi, suggested);
  }
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  sq::probe::UseBinaryStdout();
  std::vector<int> dpis;
  for (int i = 1; i < argc; ++i) dpis.push_back(_wtoi(argv[i]));
  return sq::probe::RunSettingsDialogDrivenBy([&] { Drive(dpis); });
}
