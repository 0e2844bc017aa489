// The signalfd and its self-pipe fallback behind SignalEvents.
#include "platform/linux/SignalEvents.h"

#include <fcntl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

namespace sq::linux {

namespace {

// SIGCHLD's place in it is known below; SIGHUP only where asked for, last.
constexpr int kSignals[4] = {SIGTERM, SIGINT, SIGCHLD, SIGHUP};

// The fallback's pipe, written by the handler: one SignalEvents per process.
volatile sig_atomic_t handlerPipe = -1;

void ForwardSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const auto written = write(handlerPipe, &byte, 1);
  errno = saved;
}

sigset_t WatchedSignals(int count) {
  sigset_t set;
  sigemptyset(&set);
  for (int i = 0; i < count; ++i) sigaddset(&set, kSignals[i]);
  return set;
}

}  // namespace

SignalEvents::SignalEvents(Delivery delivery, HangUp hangUp)
    : delivery_(delivery), count_(hangUp == HangUp::Received ? 4 : 3) {
  if (delivery_ == Delivery::SignalFd && StartSignalFd()) return;
  delivery_ = Delivery::SelfPipe;
  StartSelfPipe();
}

bool SignalEvents::StartSignalFd() {
  const sigset_t set = WatchedSignals(count_);
  if (sigprocmask(SIG_BLOCK, &set, &savedMask_) != 0) return false;
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ >= 0) {
    // An ignored SIGCHLD is discarded even while blocked (and children are reaped
    // unseen): the default keeps it.
    sigaction(SIGCHLD, nullptr, &savedActions_[2]);
    if (savedActions_[2].sa_handler == SIG_IGN) {
      struct sigaction byDefault {};
      byDefault.sa_handler = SIG_DFL;
      sigaction(SIGCHLD, &byDefault, nullptr);
      childDefaultSet_ = true;
    }
    return true;
  }
  // A blocked signal with nobody reading it would be lost for good: unblock at once.
  sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
  return false;
}

bool SignalEvents::StartSelfPipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  fd_ = ends[0];
  pipeWrite_ = ends[1];
  handlerPipe = pipeWrite_;
  struct sigaction action {};
  action.sa_handler = ForwardSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART: the loop learns of the signal from the pipe, not from an EINTR.
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  for (int i = 0; i < count_; ++i) sigaction(kSignals[i], &action, &savedActions_[i]);
  handlersSet_ = true;
  // The signals may have been blocked by whoever started us: they must come through.
  const sigset_t set = WatchedSignals(count_);
  sigprocmask(SIG_UNBLOCK, &set, &savedMask_);
  return true;
}

SignalEvents::~SignalEvents() {
  if (fd_ < 0) return;
  if (handlersSet_) {
    for (int i = 0; i < count_; ++i) sigaction(kSignals[i], &savedActions_[i], nullptr);
    handlerPipe = -1;
    close(pipeWrite_);
  }
  if (childDefaultSet_) sigaction(SIGCHLD, &savedActions_[2], nullptr);
  sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
  close(fd_);
}

std::vector<int> SignalEvents::Take() {
  std::vector<int> received;
  if (delivery_ == Delivery::SignalFd) {
    signalfd_siginfo info{};
    while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
      received.push_back(static_cast<int>(info.ssi_signo));
  } else {
    unsigned char bytes[64];
    ssize_t count;
    while ((count = read(fd_, bytes, sizeof bytes)) > 0)
      for (ssize_t i = 0; i < count; ++i) received.push_back(bytes[i]);
  }
  return received;
}

}  // namespace sq::linux
