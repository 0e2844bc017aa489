// The saver window's messages: painting, the pointer, activation, input and the ends
// of its life, each handed to the core's handler of the same meaning.
#include <windowsx.h>

#include <optional>

#include "platform/win32/SaverShell.h"

namespace sq::win32 {

LRESULT SaverShell::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<bool> displayOn = ConsoleDisplay::OnFrom(message, wParam, lParam)) {
    loop_.Visible(*displayOn);
    return TRUE;
  }
  switch (message) {
    case WM_PAINT:
      // The back buffer still holds the latest frame: all of it is shown again.
      ValidateRect(window_, nullptr);
      host_.Presenter().ShowAll();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the back buffer covers everything
    case WM_SETCURSOR:
      if (host_.CursorHidden() && LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_ACTIVATEAPP:
      // Frames pause while the application is inactive.
      loop_.ApplicationActive(wParam != 0);
      break;
    case WM_ACTIVATE:
      HandleActivation(wParam, lParam);
      break;
    case WM_CLOSE:
      if (created_) logic_.Close();
      return 0;
    case WM_QUERYENDSESSION:
      return !created_ || logic_.CanClose();
    case WM_ENDSESSION:
      // The process ends without returning to the loop: be destroyed now.
      if (wParam) DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      // Also comes when a preview's host window is destroyed with its children.
      destroyed_ = true;
      display_.Stop();
      if (created_) logic_.Destroy();
      return 0;
    case WM_DISPLAYCHANGE:
      // A monitor added, removed or resized: the covers follow; a new mode may have a new
      // refresh rate.
      refresh_.Update();
      if (created_ && !previewHost_) covers_.Update();
      break;
    case WM_SYSCOMMAND:
      // A saver that is running starts no other one.
      if (!previewHost_ && (wParam & 0xFFF0) == SC_SCREENSAVE) return 0;
      break;
    default:
      if (HandleInput(window_, message, wParam, lParam)) return 0;
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

bool SaverShell::HandleInput(HWND from, UINT message, WPARAM, LPARAM lParam) {
  // A preview ignores the user; the password check's own window has the user's input.
  if (previewHost_ || !created_) return false;
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The rules take points in the saver window's client coordinates, wherever they were.
  POINT here = at;
  if (message == WM_MOUSEMOVE) {
    ClientToScreen(from, &here);
    host_.PointerMovedTo(here);
    ScreenToClient(window_, &here);
  }
  const bool checking = host_.CheckingPassword();
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:  // keys with Alt, and F10
      if (!checking) logic_.KeyPressed();
      return true;
    case WM_LBUTTONDOWN:
      click_.LeftPressed();
      SetCapture(from);
      return true;
    case WM_LBUTTONUP: {
      if (!click_.Pressed()) return true;
      RECT client{};
      GetClientRect(from, &client);
      const bool clicked = click_.LeftReleased(PtInRect(&client, at) != FALSE);
      ReleaseCapture();
      if (!checking && clicked) logic_.Clicked();
      return true;
    }
    case WM_CAPTURECHANGED:
      click_.Cancel();
      return true;
    case WM_MOUSEMOVE:
      // The frame's LastCursor is still the position before this move.
      if (!checking) logic_.PointerMoved(here.x, here.y);
      return true;
    default:
      return false;
  }
}

void SaverShell::HandleActivation(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != WA_INACTIVE) {
    loop_.WindowActivated();
    return;
  }
  const HWND next = reinterpret_cast<HWND>(lParam);
  DWORD process = 0;
  ActivationTarget target = ActivationTarget::OwnWindow;
  if (!next || !GetWindowThreadProcessId(next, &process)) {
    target = ActivationTarget::Nowhere;
  } else if (process != GetCurrentProcessId()) {
    target = ActivationTarget::OtherApplication;
  } else if (next == window_ || covers_.Contains(next)) {
    target = ActivationTarget::SaverOrCover;
  }
  if (!DeactivationCloses(target)) return;
  if (created_ && !previewHost_ && !host_.CheckingPassword()) logic_.Deactivated();
}

}  // namespace sq::win32
