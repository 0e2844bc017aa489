// The frame loop's wait on Wayland: it sleeps in poll() on the compositor's connection
// and on SIGTERM (through a signalfd) until the next frame is due, handling the
// compositor's events as they come. Input, SIGTERM and the compositor's call for the
// next frame end the wait early, so that the loop sees the saver close or the frame
// it may now draw.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "saver/EventWait.h"

namespace sq::wayland {

class WaylandEventWait final : public EventWait {
 public:
  // Blocks SIGTERM for the process (it arrives through the signalfd from now on) and
  // runs `terminated` on the loop's thread for each one.
  WaylandEventWait(wl_display* display, std::function<void()> terminated);
  ~WaylandEventWait() override;
  WaylandEventWait(const WaylandEventWait&) = delete;
  WaylandEventWait& operator=(const WaylandEventWait&) = delete;

  // CLOCK_MONOTONIC.
  std::int64_t NowNs() override;
  // Handles the compositor's events until the deadline has come or an event asked for
  // the loop's attention (Wake). False when the connection to
  // the compositor is lost (Problem() then says how) or the frames were ended.
  bool WaitUntil(std::int64_t deadlineNs) override;

  // From an event handler: the wait returns once the events at hand are handled.
  void Wake() { woken_ = true; }
  // From an event handler: `task` runs once the events at hand are handled, outside
  // any handler (to destroy the object whose event it is).
  void Defer(std::function<void()> task) { deferred_.push_back(std::move(task)); }
  // From an event handler: the scene's surface went, and the frame loop with it. The
  // wait that sees it returns false; the waits after it work as before.
  void EndFrames() { framesEnded_ = true; }

  // One line for the user, once the connection is lost.
  const std::optional<std::string>& Problem() const { return problem_; }

 private:
  bool DispatchPending();
  void RunDeferred();
  // Sleeps until the compositor sends something, SIGTERM comes, or the deadline.
  bool Sleep(std::int64_t deadlineNs, std::int64_t nowNs);
  bool Lost();
  void ReadSignals();

  wl_display* display_;
  std::function<void()> terminated_;
  std::vector<std::function<void()>> deferred_;
  int signalFd_ = -1;
  bool woken_ = false;
  bool framesEnded_ = false;
  std::optional<std::string> problem_;
};

}  // namespace sq::wayland
