// Hosts the saver's preview in a window of this process, where its pixels can be read
// (Wine shows no child window of another process).
//   preview_probe W H MS   makes a window with a W x H client area, runs the preview
//                          in it, and after MS milliseconds prints "child=WxH" (the
//                          preview's client size), "running=0|1" (the screen-saver
//                          flag), the preview's colour counts, and destroys the host;
//                          "returned" once the preview mode has ended.
#include <windows.h>

#include <string>

#include "platform/win32/RunModes.h"
#include "scene/Arith.h"
#include "tests/wine/probes/PixelCount.h"

namespace {

using sq::probe::PrintLine;

void Inspect(HWND host) {
  HWND child = GetWindow(host, GW_CHILD);
  if (!child) {
    PrintLine("no child");
    return;
  }
  RECT r{};
  GetClientRect(child, &r);
  PrintLine("child=" + std::to_string(r.right) + "x" + std::to_string(r.bottom));
  BOOL running = FALSE;
  SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
  PrintLine(running ? "running=1" : "running=0");
  HDC dc = GetDC(child);
  const auto pixels = sq::probe::GrabPixels(dc, r.right, r.bottom);
  ReleaseDC(child, dc);
  if (!pixels.empty()) sq::probe::PrintColorCounts(pixels.data(), r.right, r.bottom);
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    KillTimer(window, wParam);
    Inspect(window);
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  sq::probe::UseBinaryStdout();
  if (argc != 4) {
    PrintLine("usage: preview_probe W H MS");
    return 1;
  }
  sq::UseExtendedPrecision();
  WNDCLASSW type{};
  type.lpfnWndProc = HostProc;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = L"PreviewProbeHost";
  RegisterClassW(&type);
  RECT frame{0, 0, _wtoi(argv[1]), _wtoi(argv[2])};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND host = CreateWindowW(L"PreviewProbeHost", L"Preview probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (!host) return 1;
  SetTimer(host, 1, static_cast<UINT>(_wtoi(argv[3])), nullptr);
  sq::win32::RunPreview(host);
  PrintLine("returned");
  return 0;
}
