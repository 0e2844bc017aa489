// The windows that cover every monitor but the primary while the full-screen saver
// runs: borderless topmost popups owned by the saver window, of the background colour,
// pointer hidden. Each paints itself when Windows asks and never per frame; none ever
// becomes active. Their input goes to the saver window's own input path.
//
// With per-monitor DPI awareness (the manifest) the monitor rectangles are physical
// pixels, so each window spans its monitor exactly, whatever the monitor's scale.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "saver/CoverMonitors.h"

namespace sq::win32 {

class CoverWindows {
 public:
  // An input or activation message of a cover window (keys, the left button, moves,
  // WM_ACTIVATE); true when handled. Points are in that window's client coordinates.
  using InputHandler = std::function<bool(HWND from, UINT message, WPARAM wParam, LPARAM lParam)>;

  CoverWindows() = default;
  ~CoverWindows();
  CoverWindows(const CoverWindows&) = delete;
  CoverWindows& operator=(const CoverWindows&) = delete;

  // Covers the monitors as they are now; `backColor` is the settings' 0x00BBGGRR colour.
  void Show(HWND owner, std::uint32_t backColor, InputHandler input);
  // After a display change: covers the monitors as they are then.
  void Update();
  void Close();

  bool Contains(HWND window) const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void DestroyWindows();

  HWND owner_ = nullptr;
  HBRUSH brush_ = nullptr;
  InputHandler input_;
  std::vector<MonitorRect> rects_;
  std::vector<HWND> windows_;
};

}  // namespace sq::win32
