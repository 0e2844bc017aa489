// The self-pipe behind TermSignal.
#include "platform/qt/TermSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace sq::qt {

namespace {

int pipeEnds[2] = {-1, -1};
volatile sig_atomic_t listening = 0;
bool installed = false;

void ForwardTerm(int) {
  if (!listening) _exit(0);
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = write(pipeEnds[1], &byte, 1);
  errno = saved;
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
  if (pipeEnds[0] < 0 && pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Drain(); });
  listening = 1;
}

TermSignal::~TermSignal() { listening = 0; }

void TermSignal::Drain() {
  char bytes[16];
  bool received = false;
  while (read(pipeEnds[0], bytes, sizeof bytes) > 0) received = true;
  if (received && callback_) callback_();
}

}  // namespace sq::qt
