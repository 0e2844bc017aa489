// The saver window's platform on Windows: the system clock, the screen and window
// geometry, the DIB section back buffer with GDI text, the system's saver flag, and
// the password rule of the systems outside the NT family, which decides whether the
// saver may close. It implements the core's SaverHost for one window (see SaverShell).
#pragma once

#include <windows.h>

#include "platform/win32/DibSection.h"
#include "platform/win32/GdiTextRenderer.h"
#include "saver/SaverHost.h"

namespace sq::win32 {

class Win32SaverHost final : public SaverHost {
 public:
  // `window` is the saver's window; `previewHost` the preview's host window (null when
  // full screen).
  Win32SaverHost(HWND window, HWND previewHost);

  bool CursorHidden() const { return cursorHidden_; }
  // The system's password check is running: its own window has the user's input.
  bool CheckingPassword() const { return checkingPassword_; }
  // The pointer's position (screen coordinates) from the move messages of the saver's
  // windows: what CursorPos gives. (GetCursorPos is a round trip to the X server under
  // Wine, too dear for every frame; the pointer can move only where those windows,
  // which cover every monitor, see it.)
  void PointerMovedTo(POINT screen) { cursor_ = Point{screen.x, screen.y}; }

  // Clock
  std::uint32_t TickCount() override;
  std::int32_t LocalSecond() override;
  std::uint32_t MillisecondsSinceMidnight() override;

  std::unique_ptr<ValueStore> OpenStore() override;

  std::int32_t ScreenWidth() override;
  std::int32_t ScreenHeight() override;
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) override;
  std::int32_t ClientWidth() override;
  std::int32_t ClientHeight() override;
  Point CursorPos() override;
  void HideCursor() override;
  void BecomePreviewChild() override;

  FramePresenter& Presenter() override { return back_; }
  TextRenderer& Text() override { return text_; }

  void SetScreenSaverRunning(bool running) override;
  // PasswordAllowsClose (ScreenSaverSystem.h), asked for the saver's window.
  bool MayClose() override;

 private:
  RECT Client() const;

  HWND window_;
  HWND previewHost_;
  DibSection back_;
  GdiTextRenderer text_{back_};
  Point cursor_;
  bool cursorHidden_ = false;
  bool checkingPassword_ = false;
};

}  // namespace sq::win32
