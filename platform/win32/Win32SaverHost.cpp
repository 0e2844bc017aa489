// SaverHost over Win32 and GDI.
#include "platform/win32/Win32SaverHost.h"

#include "platform/win32/RegistryStore.h"
#include "platform/win32/ScreenSaverSystem.h"

namespace sq::win32 {

Win32SaverHost::Win32SaverHost(HWND window, HWND previewHost)
    : window_(window), previewHost_(previewHost), back_(window) {
  POINT p{};
  // Gives CursorPos a starting point until the first PointerMovedTo; if the call fails, cursor_
  // keeps its initial value.
  if (GetCursorPos(&p)) cursor_ = Point{p.x, p.y};
}

std::uint32_t Win32SaverHost::TickCount() { return GetTickCount(); }

std::int32_t Win32SaverHost::LocalSecond() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wSecond;
}

std::uint32_t Win32SaverHost::MillisecondsSinceMidnight() {
  SYSTEMTIME now{};
  // This is UTC, while LocalSecond reads local time. 01:02:03.004 gives ((1 * 60 + 2) * 60 + 3) *
  // 1000 + 4 = 3723004; the day's largest value, 86399999, fits easily in 32 bits.
  GetSystemTime(&now);
  return ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
}

std::unique_ptr<ValueStore> Win32SaverHost::OpenStore() { return std::make_unique<RegistryStore>(); }

std::int32_t Win32SaverHost::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

std::int32_t Win32SaverHost::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

void Win32SaverHost::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT Win32SaverHost::Client() const {
  RECT r{};
  GetClientRect(window_, &r);
  return r;
}

// A client rectangle starts at 0,0, so its right and bottom edges are the width and height; both
// are 0 if GetClientRect fails.
std::int32_t Win32SaverHost::ClientWidth() { return Client().right; }

std::int32_t Win32SaverHost::ClientHeight() { return Client().bottom; }

Point Win32SaverHost::CursorPos() { return cursor_; }

void Win32SaverHost::HideCursor() {
  // SetCursor lasts only until the cursor is next set, so the flag keeps the wish for CursorHidden
  // to report.
  cursorHidden_ = true;
  SetCursor(nullptr);
}

void Win32SaverHost::BecomePreviewChild() {
  // The window was made a child of the host; it fills the host's client area, as a
  // maximised child does.
  RECT host{};
  GetClientRect(previewHost_, &host);
  SetWindowPos(window_, nullptr, 0, 0, host.right, host.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The win32:: is needed: the bare name would find this member function and call it without end.
void Win32SaverHost::SetScreenSaverRunning(bool running) { win32::SetScreenSaverRunning(running); }

bool Win32SaverHost::MayClose() {
  // The check's own window must not count as the user leaving the saver.
  checkingPassword_ = true;
  const bool mayClose = PasswordAllowsClose(PlatformId(), window_);
  // CheckingPassword is true only while the call above runs, so later input counts as the user's
  // again.
  checkingPassword_ = false;
  return mayClose;
}

}  // namespace sq::win32
