// The frame loop's wait on Wayland: it sleeps in poll() on the compositor's connection
// and on SIGTERM (through a signalfd) until the next frame is due, handling the
// compositor's events as they come. While the scene's surface waits for its frame
// callback there is no deadline: a compositor that does not show the surface sends
// none, and the saver then sleeps until an event. Input and SIGTERM end the wait
// early so that the loop sees the saver close.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace sq::wayland {

class WaylandEventWait {
 public:
  static constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();

  // Blocks SIGTERM for the process (it arrives through the signalfd from now on) and
  // runs `terminated` on the loop's thread for each one.
  WaylandEventWait(wl_display* display, std::function<void()> terminated);
  ~WaylandEventWait();
  WaylandEventWait(const WaylandEventWait&) = delete;
  WaylandEventWait& operator=(const WaylandEventWait&) = delete;

  // While this says no frame may begin, the deadline does not count.
  void SetFrameGate(std::function<bool()> frameAllowed) { frameAllowed_ = std::move(frameAllowed); }

  // CLOCK_MONOTONIC.
  std::int64_t NowNs();
  // Handles the compositor's events until the deadline has come and a frame may begin,
  // or an event asked for the loop's attention (Wake). False when the connection to
  // the compositor is lost: Problem() then says how.
  bool WaitUntil(std::int64_t deadlineNs);
  // From an event handler: the wait returns once the events at hand are handled.
  void Wake() { woken_ = true; }

  // One line for the user, once the connection is lost.
  const std::optional<std::string>& Problem() const { return problem_; }
  // Also usable outside the wait: sends what is queued and handles what has come.
  bool DispatchPending();

 private:
  bool Lost();
  void ReadSignals();

  wl_display* display_;
  std::function<void()> terminated_;
  std::function<bool()> frameAllowed_;
  int signalFd_ = -1;
  bool woken_ = false;
  std::optional<std::string> problem_;
};

}  // namespace sq::wayland
