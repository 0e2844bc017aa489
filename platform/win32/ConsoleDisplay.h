// Whether the console display is on, as Windows tells the windows that asked: a
// WM_POWERBROADCAST with PBT_POWERSETTINGCHANGE for GUID_CONSOLE_DISPLAY_STATE, whose
// data is a DWORD, 0 off, 1 on, 2 dimmed (dimmed is still seen). Nobody sees the
// saver while the display is off, and it then draws nothing.
#pragma once

#include <windows.h>

#include <optional>

namespace sq::win32 {

class ConsoleDisplay {
 public:
  ConsoleDisplay() = default;
  ~ConsoleDisplay() { Stop(); }
  ConsoleDisplay(const ConsoleDisplay&) = delete;
  ConsoleDisplay& operator=(const ConsoleDisplay&) = delete;

  // Asks Windows to send `window` the display's changes (and its state at once). A
  // system that cannot (Wine's stub, an old Windows) sends nothing: the display then
  // counts as on for the saver's whole run.
  void Follow(HWND window);
  // No more messages; before the window is destroyed.
  void Stop();

  // Whether the display is on (or dimmed), when the message is the display's state;
  // nothing for any other message.
  static std::optional<bool> OnFrom(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HPOWERNOTIFY notification_ = nullptr;
};

}  // namespace sq::win32
