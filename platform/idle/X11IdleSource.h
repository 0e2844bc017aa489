// The X server's screen saver (MIT-SCREEN-SAVER through xcb-screensaver), for X
// sessions without GNOME's monitor. The server's own screen-saver timer is the one that
// honours what other clients ask of it: XScreenSaverSuspend (games, video players,
// browsers), `xset s off` (xdg-screensaver on a generic desktop) and `xset s reset`.
// So the source sets that timer's timeout to our delay (unless it is off: then it stays
// off and holds the saver off), registers as the server's external saver with an
// invisible input-only window, so that the server never blanks the screen itself, and
// reports Idle when the server's saver turns on and Active when input turns it off.
// Between those it sleeps; it asks the server's idle time only when the delay could
// first be reached, to put our timeout back if someone changed it (`xset s default`).
// Where the timer cannot be ours (another client is the external saver, or the delay
// is beyond what the server's timeout holds), the idle time alone is asked, as it comes.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/idle/IdleSource.h"

namespace sq::idle {

class X11IdleSource final : public IdleSource {
 public:
  // Nothing, with what is missing in `missing`, without a display or the extension.
  static std::unique_ptr<X11IdleSource> Open(Millis delay, std::string& missing);
  // Puts back the timeout it found, where it is still ours.
  ~X11IdleSource() override;

  int Fd() const override;
  bool Prepare(std::vector<IdleEvent>& events) override;
  bool Dispatch(short revents, Millis now, std::vector<IdleEvent>& events) override;
  std::optional<Millis> DeadlineAt() const override { return deadline_; }
  void Resync(Millis now, std::vector<IdleEvent>& events) override;
  // ForceScreenSaver(Reset): the server counts again too, as other clients see.
  void SimulateActivity() override;
  std::string GoneLine() const override { return "the X display has gone; the idle watcher ends"; }
  // Whether the server's timer is ours (see above).
  bool FollowsServerTimer() const { return serverTimer_; }

 private:
  X11IdleSource(xcb_connection_t* connection, xcb_window_t root, Millis delay)
      : connection_(connection), root_(root), delay_(delay) {}
  bool TakeServerTimer();
  // Sets the server's timeout to ours where it is on and another; false: it is off.
  bool KeepOurTimeout();
  bool Check(Millis now, std::vector<IdleEvent>& events);
  void Report(bool idle, std::vector<IdleEvent>& events);

  xcb_connection_t* connection_;
  xcb_window_t root_;
  Millis delay_;
  std::uint8_t firstEvent_ = 0;
  bool serverTimer_ = false;
  // The timeout the server had before ours (seconds), to put back at the end.
  std::optional<std::uint16_t> foundTimeout_;
  bool idle_ = false;
  bool gone_ = false;
  std::optional<Millis> deadline_;
  // What the first check found, while opening.
  std::vector<IdleEvent> pending_;
};

}  // namespace sq::idle
