// The X server's idle time (MIT-SCREEN-SAVER's query, through xcb-screensaver), for X
// sessions without GNOME's monitor. The source asks once and sleeps until the delay can
// first be reached; it asks again then, or when the loop says to look again, so that
// there is no wake-up while the delay is counted.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/idle/IdleSource.h"

namespace sq::idle {

class X11IdleSource final : public IdleSource {
 public:
  // Nothing, with what is missing in `missing`, without a display or the extension.
  static std::unique_ptr<X11IdleSource> Open(Millis delay, std::string& missing);
  ~X11IdleSource() override;

  int Fd() const override;
  bool Prepare() override;
  bool Dispatch(short revents, Millis now, std::vector<IdleEvent>& events) override;
  std::optional<Millis> DeadlineAt() const override { return deadline_; }
  void Resync(Millis now, std::vector<IdleEvent>& events) override;
  std::string GoneLine() const override { return "the X display has gone; the idle watcher ends"; }

 private:
  X11IdleSource(xcb_connection_t* connection, xcb_window_t root, Millis delay)
      : connection_(connection), root_(root), delay_(delay) {}
  bool Check(Millis now, std::vector<IdleEvent>& events);

  xcb_connection_t* connection_;
  xcb_window_t root_;
  Millis delay_;
  bool idle_ = false;
  bool gone_ = false;
  std::optional<Millis> deadline_;
};

}  // namespace sq::idle
