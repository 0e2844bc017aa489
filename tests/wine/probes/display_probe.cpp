// What the Wine tests of the saver window look at from outside the saver.
//   display_probe screen            colour counts of the whole screen
//   display_probe bmp FILE [X0 Y0 X1 Y1]
//                                   size and colour counts of a bitmap file, or of the
//                                   rectangle X0 <= x < X1, Y0 <= y < Y1 of it
//   display_probe flag              "running=0|1": the system's screen-saver flag
//   display_probe desktop           the desktop window's handle, in decimal
//   display_probe activate X Y      makes the top-level window at screen point (X, Y) the
//                                   active one, as the window system may do
//   display_probe displaychange     tells every top-level window that the display
//                                   changed (WM_DISPLAYCHANGE), as Windows does after a
//                                   monitor change; Wine 8 sends it for mode changes of
//                                   its own only, not when the X server's outputs change
//   display_probe displaystate N    tells every saver window that the console display's
//                                   state is N (0 off, 1 on, 2 dimmed) as Windows does:
//                                   WM_POWERBROADCAST with PBT_POWERSETTINGCHANGE and a
//                                   POWERBROADCAST_SETTING for GUID_CONSOLE_DISPLAY_STATE
//                                   in the receiving process's memory; prints "sent=N",
//                                   the number of windows told
//   display_probe password          "flag=0|1" and "check=unavailable|accepted|refused":
//                                   the saver's password flag and check, asked for a
//                                   window of this probe
//   display_probe close PLATFORMID  "close=0|1": whether the full-screen saver may close
//                                   on a system of that platform id (2 is the NT
//                                   family), by the password rule, asked for a window of
//                                   this probe
//   display_probe host W H FILE [abandon]
//                                   makes a window with a W x H client area, writes its
//                                   handle (decimal) to FILE, and runs until FILE is
//                                   deleted; then prints "child=CLASS WxH" for each of
//                                   its child windows and destroys the window, or with
//                                   "abandon" ends the process at once as a crash would
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/ScreenSaverSystem.h"
#include "platform/win32/Utf.h"
#include "tests/wine/probes/PixelCount.h"

namespace {

using sq::probe::PrintLine;

int Screen() {
  HDC screen = GetDC(nullptr);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const auto pixels = sq::probe::GrabPixels(screen, width, height);
  ReleaseDC(nullptr, screen);
  if (pixels.empty()) return 1;
  sq::probe::PrintColorCounts(pixels.data(), width, height);
  return 0;
}

int Bitmap(const wchar_t* path, RECT part) {
  auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!bitmap) {
    PrintLine("cannot load");
    return 1;
  }
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const auto pixels = sq::probe::GrabPixels(dc, info.bmWidth, info.bmHeight);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  const RECT whole{0, 0, info.bmWidth, info.bmHeight};
  if (part.right == 0) part = whole;
  IntersectRect(&part, &part, &whole);
  std::vector<std::uint32_t> inside;
  for (LONG y = part.top; y < part.bottom; ++y) {
    const auto row = pixels.begin() + static_cast<long>(y) * info.bmWidth;
    inside.insert(inside.end(), row + part.left, row + part.right);
  }
  sq::probe::PrintColorCounts(inside.data(), part.right - part.left, part.bottom - part.top);
  return 0;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  wchar_t name[128] = {};
  GetClassNameW(child, name, 128);
  RECT r{};
  GetClientRect(child, &r);
  PrintLine("child=" + sq::win32::Narrow(name) + " " + std::to_string(r.right) + "x" + std::to_string(r.bottom));
  return TRUE;
}

int Host(int width, int height, const std::wstring& file, bool abandon) {
  WNDCLASSW type{};
  type.lpfnWndProc = DefWindowProcW;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = L"ProbeHost";
  RegisterClassW(&type);
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND host = CreateWindowW(L"ProbeHost", L"Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (!host) return 1;
  const std::string handle = std::to_string(reinterpret_cast<std::uintptr_t>(host));
  if (FILE* out = _wfopen(file.c_str(), L"w")) {
    std::fputs(handle.c_str(), out);
    std::fclose(out);
  }
  // Until the test deletes the file, with the messages answered.
  while (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  if (abandon) TerminateProcess(GetCurrentProcess(), 3);
  EnumChildWindows(host, PrintChild, 0);
  DestroyWindow(host);
  return 0;
}

BOOL CALLBACK CollectSaverWindow(HWND window, LPARAM param) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (std::wstring(name) == L"StarquillSaverWindow") reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

// The message's setting lives in the saver's process, where its lParam points.
bool SendDisplayState(HWND window, DWORD state) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  HANDLE target = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
  if (!target) return false;
  constexpr std::size_t kSize = offsetof(POWERBROADCAST_SETTING, Data) + sizeof(DWORD);
  unsigned char bytes[kSize] = {};
  POWERBROADCAST_SETTING header{};
  header.PowerSetting = GUID_CONSOLE_DISPLAY_STATE;
  header.DataLength = sizeof(DWORD);
  std::memcpy(bytes, &header, offsetof(POWERBROADCAST_SETTING, Data));
  std::memcpy(bytes + offsetof(POWERBROADCAST_SETTING, Data), &state, sizeof state);
  void* remote = VirtualAllocEx(target, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  bool sent = false;
  if (remote && WriteProcessMemory(target, remote, bytes, kSize, nullptr)) {
    DWORD_PTR result = 0;
    sent = SendMessageTimeoutW(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(remote),
                               SMTO_ABORTIFHUNG, 5000, &result) != 0;
  }
  if (remote) VirtualFreeEx(target, remote, 0, MEM_RELEASE);
  CloseHandle(target);
  return sent;
}

int DisplayState(DWORD state) {
  std::vector<HWND> windows;
  EnumWindows(CollectSaverWindow, reinterpret_cast<LPARAM>(&windows));
  int sent = 0;
  for (HWND window : windows) sent += SendDisplayState(window, state) ? 1 : 0;
  PrintLine("sent=" + std::to_string(sent));
  return sent > 0 ? 0 : 1;
}

HWND PasswordOwner() { return CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr); }

int Password() {
  using sq::win32::PasswordCheck;
  PrintLine(sq::win32::ScreenSaveUsePassword() ? "flag=1" : "flag=0");
  HWND window = PasswordOwner();
  switch (sq::win32::VerifyScreenSavePassword(window)) {
    case PasswordCheck::Unavailable: PrintLine("check=unavailable"); break;
    case PasswordCheck::Accepted: PrintLine("check=accepted"); break;
    case PasswordCheck::Refused: PrintLine("check=refused"); break;
  }
  DestroyWindow(window);
  return 0;
}

int Close(std::int32_t platformId) {
  HWND window = PasswordOwner();
  PrintLine(sq::win32::PasswordAllowsClose(platformId, window) ? "close=1" : "close=0");
  DestroyWindow(window);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  sq::probe::UseBinaryStdout();
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"screen" && argc == 2) return Screen();
  if (command == L"bmp" && argc == 3) return Bitmap(argv[2], RECT{});
  if (command == L"bmp" && argc == 7) {
    return Bitmap(argv[2], RECT{_wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5]), _wtoi(argv[6])});
  }
  if (command == L"flag" && argc == 2) {
    BOOL running = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
    PrintLine(running ? "running=1" : "running=0");
    return 0;
  }
  if (command == L"password" && argc == 2) return Password();
  if (command == L"close" && argc == 3) return Close(_wtoi(argv[2]));
  if (command == L"desktop" && argc == 2) {
    PrintLine(std::to_string(reinterpret_cast<std::uintptr_t>(GetDesktopWindow())));
    return 0;
  }
  if (command == L"activate" && argc == 4) {
    HWND window = GetAncestor(WindowFromPoint(POINT{_wtoi(argv[2]), _wtoi(argv[3])}), GA_ROOT);
    return window && SetForegroundWindow(window) ? 0 : 1;
  }
  if (command == L"displaychange" && argc == 2) {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    const LPARAM size = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_DISPLAYCHANGE, static_cast<WPARAM>(bits), size, SMTO_ABORTIFHUNG, 5000,
                        &result);
    return 0;
  }
  if (command == L"displaystate" && argc == 3) return DisplayState(static_cast<DWORD>(_wtoi(argv[2])));
  if (command == L"host" && (argc == 5 || argc == 6)) {
    return Host(_wtoi(argv[2]), _wtoi(argv[3]), argv[4], argc == 6 && std::wstring(argv[5]) == L"abandon");
  }
  PrintLine("usage: display_probe screen | bmp FILE [X0 Y0 X1 Y1] | flag | desktop | activate X Y | displaychange | displaystate N | password | close PLATFORMID | host W H FILE [abandon]");
  return 1;
}
