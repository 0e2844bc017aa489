// Finds and answers the message boxes of the program under test, for the Wine tests.
//   window_probe dismiss TITLE SECONDS
//     waits up to SECONDS for a dialog box captioned TITLE, prints "text=" with its
//     message, "icon=" with the system icon it shows (warning, stop, information,
//     question, other or none) and "buttons=" with its button texts, then
//     presses its default button. Exits 1 when no such box appears.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/Utf.h"
#include "tests/wine/probes/ProbeOutput.h"

namespace {

using sq::probe::PrintLine;
using sq::win32::Narrow;

struct BoxContents {
  std::wstring text;
  std::wstring buttons;
  HWND icon = nullptr;  // the static control that shows the icon
};

std::wstring WindowText(HWND window) {
  wchar_t buffer[1024] = {};
  GetWindowTextW(window, buffer, 1024);
  return buffer;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
  auto& box = *reinterpret_cast<BoxContents*>(param);
  wchar_t className[64] = {};
  GetClassNameW(child, className, 64);
  if (_wcsicmp(className, L"Button") == 0) {
    if (!box.buttons.empty()) box.buttons += L",";
    box.buttons += WindowText(child);
  } else if (_wcsicmp(className, L"Static") == 0) {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      box.icon = child;
    } else if (!WindowText(child).empty()) {
      box.text = WindowText(child);
    }
  }
  return TRUE;
}

// The pixels of a square of the screen, or of an icon drawn on a given background.
using Pixels = std::vector<COLORREF>;

Pixels ScreenPixels(POINT origin, int size) {
  Pixels pixels;
  HDC screen = GetDC(nullptr);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixels.push_back(GetPixel(screen, origin.x + x, origin.y + y));
  ReleaseDC(nullptr, screen);
  return pixels;
}

Pixels IconPixels(HICON icon, int size, COLORREF background) {
  Pixels pixels;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(background);
  RECT all = {0, 0, size, size};
  FillRect(dc, &all, brush);
  DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixels.push_back(GetPixel(dc, x, y));
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Which system icon the box shows, told by its pixels on screen: icon handles of
// another process cannot be compared with our own.
const char* IconName(HWND iconControl) {
  if (!iconControl || !SendMessageW(iconControl, STM_GETICON, 0, 0)) return "none";
  POINT origin = {0, 0};
  ClientToScreen(iconControl, &origin);
  const int size = GetSystemMetrics(SM_CXICON);
  const Pixels shown = ScreenPixels(origin, size);
  const struct {
    const char* name;
    LPCWSTR id;
  } candidates[] = {{"warning", IDI_WARNING}, {"stop", IDI_ERROR}, {"information", IDI_INFORMATION},
                    {"question", IDI_QUESTION}};
  for (const auto& candidate : candidates) {
    if (IconPixels(LoadIconW(nullptr, candidate.id), size, shown[0]) == shown) return candidate.name;
  }
  return "other";
}

int Dismiss(const std::wstring& title, int seconds) {
  HWND box = nullptr;
  for (int waited = 0; !box && waited < seconds * 1000; waited += 50) {
    box = FindWindowW(L"#32770", title.c_str());
    if (!box) Sleep(50);
  }
  if (!box) {
    PrintLine("no box");
    return 1;
  }
  // The box fills in its controls while it is being shown.
  Sleep(200);
  BoxContents contents;
  EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&contents));
  PrintLine("text=" + Narrow(contents.text));
  PrintLine(std::string("icon=") + IconName(contents.icon));
  PrintLine("buttons=" + Narrow(contents.buttons));
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  sq::probe::UseBinaryStdout();
  if (argc == 4 && std::wstring(argv[1]) == L"dismiss") return Dismiss(argv[2], _wtoi(argv[3]));
  PrintLine("usage: window_probe dismiss TITLE SECONDS");
  return 1;
}
