// poll() on the Wayland connection and a signalfd, with the frame's deadline.
#include "platform/wayland/WaylandEventWait.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/linux/MonotonicClock.h"
#include "platform/wayland/ConnectionProblem.h"

namespace sq::wayland {

// WaitUntil works in rounds: it dispatches queued events, runs deferred tasks, checks whether to
// return, and otherwise lets Sleep poll and read new events for the next round. Event handlers
// steer it through woken_, framesEnded_ and the deferred list. A failed connection goes through
// Lost, which records the problem and makes the wait return false.
WaylandEventWait::WaylandEventWait(wl_display* display, std::function<void()> terminated)
    : display_(display), terminated_(std::move(terminated)) {
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  // Blocked, SIGTERM waits in the signalfd instead of running the process's handler.
  if (sigprocmask(SIG_BLOCK, &term, nullptr) == 0) signalFd_ = signalfd(-1, &term, SFD_NONBLOCK | SFD_CLOEXEC);
}

WaylandEventWait::~WaylandEventWait() {
  if (signalFd_ >= 0) close(signalFd_);
}

std::int64_t WaylandEventWait::NowNs() { return linux::MonotonicNowNs(); }

bool WaylandEventWait::DispatchPending() {
  if (wl_display_dispatch_pending(display_) < 0) return Lost();
  // EAGAIN means the socket is full for now; the rest stays buffered for a later flush.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) return Lost();
  return true;
}

bool WaylandEventWait::WaitUntil(std::int64_t deadlineNs) {
  // A wake from before this call is dropped, whereas framesEnded_ stays set until a wait has
  // reported it.
  woken_ = false;
  for (;;) {
    if (!DispatchPending()) return false;
    RunDeferred();
    // Checked before woken_, because a handler may set both and the end of the frames must win.
    if (framesEnded_) {
      framesEnded_ = false;
      return false;
    }
    if (woken_) return true;
    const std::int64_t now = NowNs();
    if (deadlineNs <= now) return true;
    if (!Sleep(deadlineNs, now)) return false;
  }
}

void WaylandEventWait::RunDeferred() {
  // A task may defer another: that one runs on the next round.
  std::vector<std::function<void()>> tasks;
  // Swapped out first, since a task that calls Defer would otherwise grow the vector being
  // iterated.
  tasks.swap(deferred_);
  for (const auto& task : tasks) task();
}

// True means only that the caller should look again: after events, a signal, a timeout or an
// interrupted poll. Once wl_display_prepare_read succeeds, every path must read or cancel.
bool WaylandEventWait::Sleep(std::int64_t deadlineNs, std::int64_t nowNs) {
  // Events queued meanwhile are handled first, by the caller's next round: only an
  // empty queue may be read into.
  if (wl_display_prepare_read(display_) != 0) return true;
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display_);
    return Lost();
  }
  pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {signalFd_, POLLIN, 0}};
  timespec timeout{};
  const timespec* wait = nullptr;
  if (deadlineNs != kNoDeadline) {
    // Positive, since WaitUntil returns once the deadline has come. 1500000000 ns becomes 1 s and
    // 500000000 ns; without a deadline the null timeout sleeps until something arrives.
    const std::int64_t left = deadlineNs - nowNs;
    timeout.tv_sec = static_cast<time_t>(left / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(left % 1'000'000'000);
    wait = &timeout;
  }
  // Without a signalfd only the first entry is polled, and the second's revents stays 0.
  const int ready = ppoll(fds, signalFd_ >= 0 ? 2 : 1, wait, nullptr);
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    if (wl_display_read_events(display_) < 0) return Lost();
  } else {
    wl_display_cancel_read(display_);
    if (ready < 0 && errno != EINTR) return Lost();
  }
  if (ready > 0 && (fds[1].revents & POLLIN) != 0) ReadSignals();
  return true;
}

// Reads until the non-blocking descriptor is empty, then calls terminated_ once, however many
// records were read.
void WaylandEventWait::ReadSignals() {
  signalfd_siginfo info{};
  bool received = false;
  while (read(signalFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) received = true;
  if (!received) return;
  woken_ = true;
  if (terminated_) terminated_();
}

bool WaylandEventWait::Lost() {
  // The first problem is kept if a later call fails too.
  if (!problem_) problem_ = ConnectionProblem(display_);
  return false;
}

}  // namespace sq::wayland
