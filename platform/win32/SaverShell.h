// One saver window on Windows, full screen or preview: its HWND, the host services,
// the core's window logic, and the core's frame loop over the window's messages.
//
// Full screen: a borderless topmost popup over the primary screen, no taskbar button
// (tool window), pointer hidden; the other monitors get cover windows whose input
// comes here. Preview: a child of the host window filling its client
// area, input ignored, pointer visible; it ends when the host window goes away.
// Either draws nothing while the console display is off.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/win32/ConsoleDisplay.h"
#include "platform/win32/CoverWindows.h"
#include "platform/win32/MonitorRefresh.h"
#include "platform/win32/Win32EventWait.h"
#include "platform/win32/Win32SaverHost.h"
#include "saver/FrameLoop.h"
#include "saver/InputRules.h"
#include "saver/SaverWindow.h"

namespace sq::win32 {

class SaverShell {
 public:
  // Makes the window, hidden. `previewHost` null: full screen.
  explicit SaverShell(HWND previewHost);
  ~SaverShell();
  SaverShell(const SaverShell&) = delete;
  SaverShell& operator=(const SaverShell&) = delete;

  // The creation step (and the preview fit), then shows the window. False when the
  // settings could not be read: the error box has been shown and nothing may run.
  bool Create();

  // The frames and the messages, until the window has closed or gone.
  void Run();

  HWND Window() const { return window_; }
  const SaverWindow& Logic() const { return logic_; }
  const FrameReport& Report() const { return loop_.Report(); }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Input of the saver window or of a cover window (`from`).
  bool HandleInput(HWND from, UINT message, WPARAM wParam, LPARAM lParam);
  // WM_ACTIVATE of the saver window or of a cover window.
  void HandleActivation(WPARAM wParam, LPARAM lParam);
  // The window has closed or been destroyed, or a preview's host window has gone.
  bool Ended() const;

  HWND previewHost_;
  HWND window_;
  Win32SaverHost host_;
  SaverWindow logic_;
  CoverWindows covers_;
  ConsoleDisplay display_;  // nothing is drawn while the display is off
  bool created_ = false;    // the creation step has run: the handlers may act
  bool destroyed_ = false;  // WM_DESTROY has come
  Win32EventWait events_;
  MonitorRefresh refresh_;  // frames no faster than the monitor shows them
  FrameLoop loop_;
  ClickDetector click_;
};

}  // namespace sq::win32
