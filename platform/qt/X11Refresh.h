// The X display's refresh interval for the saver's window, on an X connection of its
// own so that Qt's stays quiet. The Present extension counts the refreshes of the
// monitor a window is on (its MSC, with the time of each): the saver asks to be told of
// a coming refresh, reads the answer at a later frame, and takes the time per refresh
// over many of them. Nothing ever waits for an answer, so the frames' wake-ups stay the
// only ones. Without Present, RandR's rate of the screen's mode, where it gives one.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>

#include "saver/DisplayRefresh.h"

namespace sq::qt {

class X11Refresh final : public DisplayRefresh {
 public:
  // For `window` on the display $DISPLAY names; null when Qt does not run on X11, or
  // without a connection or a window it can see.
  static std::unique_ptr<X11Refresh> Create(std::uint32_t window);
  ~X11Refresh() override;
  X11Refresh(const X11Refresh&) = delete;
  X11Refresh& operator=(const X11Refresh&) = delete;

  // The refresh interval as measured so far, else RandR's, else 0.
  std::int64_t IntervalNs() override;

 private:
  X11Refresh() = default;
  void AskForNextRefresh();
  // One refresh as Present reports it: its count and its time in microseconds. Times
  // that do not advance with the count begin a new measurement.
  void TakeRefresh(std::uint64_t msc, std::uint64_t ustUs);

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t window_ = 0;
  std::uint8_t presentOpcode_ = 0;  // 0: no Present
  std::uint32_t presentEvents_ = 0;
  bool asked_ = false;
  int framesSinceAnswer_ = 0;
  std::uint64_t firstMsc_ = 0, firstUstUs_ = 0;
  bool haveFirst_ = false;
  std::int64_t measuredNs_ = 0;
  std::int64_t modeNs_ = 0;  // RandR's
};

}  // namespace sq::qt
