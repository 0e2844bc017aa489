// The cover windows of the Windows full-screen saver.
#include "platform/win32/CoverWindows.h"

#include <algorithm>

#include "platform/win32/RunModes.h"
#include "platform/win32/UiLanguage.h"

namespace sq::win32 {

namespace {

constexpr wchar_t kClassName[] = L"StarquillCoverWindow";

// `list` is the vector from Monitors, passed through as an integer. A monitor whose data cannot be
// read is skipped, and TRUE keeps the enumeration going to the next.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
        {{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

std::vector<Monitor> Monitors() {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// The class has no background brush or cursor: HandleMessage paints the colour and hides the
// pointer itself.
ATOM RegisterCoverClass(WNDPROC procedure) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof(type);
  type.lpfnWndProc = procedure;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = kClassName;
  return RegisterClassExW(&type);
}

}  // namespace

CoverWindows::~CoverWindows() { Close(); }

void CoverWindows::Show(HWND owner, std::uint32_t backColor, InputHandler input) {
  // Owner, handler and brush are set before Update, because the windows it shows may need them at
  // once. A brush that exists is kept until Close, whatever colour a later call brings.
  owner_ = owner;
  input_ = std::move(input);
  if (!brush_) brush_ = CreateSolidBrush(backColor & 0xFFFFFF);  // a COLORREF is 0x00BBGGRR too
  Update();
}

void CoverWindows::Update() {
  static const ATOM registered = RegisterCoverClass(&CoverWindows::WindowProc);
  if (!registered || !owner_) return;
  std::vector<MonitorRect> rects = CoverRects(Monitors());
  // A display change that leaves the rectangles as they were keeps the windows, without a flicker.
  if (rects == rects_) return;
  DestroyWindows();
  rects_ = std::move(rects);
  // A monitor left of the primary has negative coordinates: left -1920 and right 0 give a window
  // at -1920 that is 0 - (-1920) = 1920 wide.
  for (const MonitorRect& r : rects_) {
    // Owned by the saver window: above it, and destroyed with it whatever happens.
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName,
                                  UiText(TextId::AppTitle).c_str(),
                                  WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top, owner_, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) continue;
    // Until this is set, the messages sent during creation get the default handling. It must come
    // before ShowWindow, so that the first paint finds the brush.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    windows_.push_back(window);
    ShowWindow(window, SW_SHOWNOACTIVATE);
  }
}

void CoverWindows::Close() {
  // The windows go before the brush they paint with. The cleared rectangles make the next Show
  // build windows again even on the same monitors.
  DestroyWindows();
  rects_.clear();
  owner_ = nullptr;
  if (brush_) DeleteObject(brush_);
  brush_ = nullptr;
}

void CoverWindows::DestroyWindows() {
  for (HWND window : windows_) {
    if (!IsWindow(window)) continue;  // gone with the owner
    // Cut off first, so that messages sent during the destruction get the default handling and do
    // not reach the input handler.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  }
  windows_.clear();
}

bool CoverWindows::Contains(HWND window) const {
  return window && std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

LRESULT CALLBACK CoverWindows::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* covers = reinterpret_cast<CoverWindows*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!covers) return DefWindowProcW(window, message, wParam, lParam);
  return covers->HandleMessage(window, message, wParam, lParam);
}

LRESULT CoverWindows::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      FillRect(dc, &paint.rcPaint, brush_);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills it
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_MOUSEACTIVATE:
      // The saver window keeps the activation and the keyboard.
      return MA_NOACTIVATE;
    case WM_DPICHANGED:
      // The window keeps its monitor's rectangle in physical pixels.
      return 0;
    case WM_CLOSE:
      // A request to close any of the saver's windows is one to close the saver.
      if (owner_) PostMessageW(owner_, WM_CLOSE, 0, 0);
      return 0;
    default:
      // A message the handler does not take falls through to the default handling.
      if (input_ && input_(window, message, wParam, lParam)) return 0;
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace sq::win32
