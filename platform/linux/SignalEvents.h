// SIGTERM, SIGINT and SIGCHLD (and SIGHUP where asked for) as events of a poll loop:
// while a SignalEvents lives, these signals are blocked and wait in a signalfd, whose
// descriptor the loop polls. Where signalfd is refused, the mask is put back at once and
// a handler writes each signal's number into the process's self-pipe (SignalPipe.h)
// instead, so a signal is never left blocked. The destructor restores the signal mask
// and the handlers it found. One at a time per process; the thread that makes it is the
// one whose mask it sets (the process must have no other threads that leave these
// signals unblocked).
#pragma once

#include <signal.h>

#include <vector>

namespace sq::linux {

class SignalEvents {
 public:
  enum class Delivery { SignalFd, SelfPipe };

  enum class HangUp { Default, Received };

  // `delivery` SelfPipe takes the fallback path from the start (for its tests);
  // `hangUp` Received makes SIGHUP an event too, instead of the end of the process.
  explicit SignalEvents(Delivery delivery = Delivery::SignalFd, HangUp hangUp = HangUp::Default);
  ~SignalEvents();
  SignalEvents(const SignalEvents&) = delete;
  SignalEvents& operator=(const SignalEvents&) = delete;

  // False when neither way could be set up (no descriptors left): nothing was changed.
  bool Ready() const { return fd_ >= 0; }
  Delivery Way() const { return delivery_; }
  // Readable when a signal has come; poll it for POLLIN.
  int Fd() const { return fd_; }
  // The signals received since the last call, in order of arrival (one entry per
  // delivery; the kernel merges a signal that comes again while pending).
  std::vector<int> Take();

 private:
  bool StartSignalFd();
  bool StartSelfPipe();

  Delivery delivery_;
  int count_;  // how many of kSignals
  int fd_ = -1;
  sigset_t savedMask_{};
  struct sigaction savedActions_[4]{};
  bool handlersSet_ = false;
  bool childDefaultSet_ = false;
};

}  // namespace sq::linux
