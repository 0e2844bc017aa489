// The self-pipe behind TermSignal.
#include "platform/qt/TermSignal.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/linux/SignalPipe.h"

namespace sq::qt {

namespace {

// Shared with the handler, which can interrupt at any instruction: this type is read and written
// whole.
volatile sig_atomic_t listening = 0;
bool installed = false;

void ForwardTerm(int number) {
  // _exit runs no destructors or atexit functions, which a signal handler could not do safely.
  if (!listening) _exit(0);
  linux::signal_pipe::Forward(number);
}

}  // namespace

void InstallTermHandler() {
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = ForwardTerm;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART
  sigaction(SIGTERM, &action, nullptr);
}

TermSignal::TermSignal(std::function<void()> callback) : callback_(std::move(callback)) {
  InstallTermHandler();
  // Without a pipe listening stays 0, so a SIGTERM still ends the process at once.
  if (!linux::signal_pipe::Open()) return;
  notifier_ = std::make_unique<QSocketNotifier>(linux::signal_pipe::ReadFd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Drain(); });
  // Set last, when the pipe is open and the notifier connected.
  listening = 1;
}

TermSignal::~TermSignal() { listening = 0; }

void TermSignal::Drain() {
  const std::vector<int> received = linux::signal_pipe::Take();
  // Several SIGTERMs taken in one go run the callback once.
  if (std::find(received.begin(), received.end(), SIGTERM) != received.end() && callback_) callback_();
}

}  // namespace sq::qt
