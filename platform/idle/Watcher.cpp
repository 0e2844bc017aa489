// The watcher's real ports: poll over the signalfd, the idle source and the session and
// system buses (with our org.freedesktop.ScreenSaver and the desktops' inhibitors on
// them), the saver as a child process; and the start-up before the loop runs.
#include "platform/idle/Watcher.h"

#include <poll.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "platform/idle/Bus.h"
#include "platform/idle/DesktopScreenSaver.h"
#include "platform/idle/IdleConfFile.h"
#include "platform/idle/IdleSources.h"
#include "platform/idle/Inhibitors.h"
#include "platform/idle/ScreenSaverService.h"
#include "platform/idle/WatcherLoop.h"
#include "platform/idle/WatcherName.h"
#include "platform/linux/ChildProcess.h"
#include "platform/linux/MonotonicClock.h"
#include "platform/linux/SignalEvents.h"

namespace sq::idle {

namespace {

class PolledWait final : public EventWait {
 public:
  explicit PolledWait(linux::SignalEvents& signals) : signals_(signals) {}

  // Before the source opens: the session bus it may need, and the watcher's name on it.
  // False when another watcher runs in the session (after one line).
  bool OpenBuses();
  // Once a source is found: our service and the desktops' inhibitors.
  void Listen();
  Bus* Session() const { return session_.get(); }

  Millis Now() override { return MonotonicNow(); }
  Round Wait(int sourceFd, std::optional<Millis> timeout, bool showing) override;
  std::vector<int> TakeSignals() override { return signals_.Take(); }
  bool Inhibited() const override {
    return (service_ && service_->Inhibited()) || (inhibitors_ && inhibitors_->Holding());
  }

 private:
  const Bus* PolledSystem() const { return systemGone_ ? nullptr : system_.get(); }
  int Poll(pollfd (&fds)[4], std::optional<Millis> timeout) const;

  linux::SignalEvents& signals_;
  std::unique_ptr<Bus> session_;
  std::unique_ptr<Bus> system_;
  std::unique_ptr<ScreenSaverService> service_;
  std::unique_ptr<Inhibitors> inhibitors_;
  // What the buses' callbacks note, for the round being handled.
  Round round_;
  bool showing_ = false;
  // A bus had more queued than one turn handles: the next poll does not sleep.
  bool busBusy_ = false;
  bool systemGone_ = false;
};

bool PolledWait::OpenBuses() {
  session_ = Bus::OpenSession();
  if (session_) {
    if (const std::optional<OtherWatcher> other = TakeWatcherName(*session_)) {
      if (other->pid)
        std::fprintf(stderr, "starquill: an idle watcher already runs in this session (pid %d)\n",
                     static_cast<int>(*other->pid));
      else
        std::fputs("starquill: an idle watcher already runs in this session\n", stderr);
      return false;
    }
  }
  system_ = Bus::OpenSystem();
  return true;
}

void PolledWait::Listen() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  if (session_ && !DesktopServesScreenSaver(desktop != nullptr ? desktop : "", ProgramOnPath)) {
    service_ = ScreenSaverService::Start(*session_, {.showing = [this] { return showing_; },
                                                     .lastInhibitEnded = [this] { round_.inhibitEnded = true; },
                                                     .simulateActivity = [this] { round_.countAgain = true; }});
  }
  inhibitors_ = std::make_unique<Inhibitors>(session_.get(), system_.get(), [this] { round_.inhibitEnded = true; });
  // A session already idle would show the saver before an inhibit held since before the
  // watcher started is known: the first answers are awaited here, once, for a bounded time.
  const Millis until = MonotonicNow() + Millis(kCallTimeoutUs / 1000);
  while (!inhibitors_->Answered() && MonotonicNow() < until) {
    pollfd fds[4] = {{-1, 0, 0}, {-1, 0, 0}, {session_ ? session_->Fd() : -1, 0, 0},
                     {PolledSystem() != nullptr ? system_->Fd() : -1, 0, 0}};
    if (Poll(fds, until - MonotonicNow()) < 0 && errno != EINTR) break;
    if (session_) session_->Process();
    if (PolledSystem() != nullptr && system_->Process() == BusState::Gone) {
      inhibitors_->BusGone(BusKind::System);
      systemGone_ = true;
    }
  }
  round_ = Round{};
}

int PolledWait::Poll(pollfd (&fds)[4], std::optional<Millis> timeout) const {
  std::optional<std::int64_t> timeoutMs;
  if (timeout) timeoutMs = timeout->count();
  if (busBusy_) timeoutMs = 0;
  const Bus* buses[2] = {session_.get(), PolledSystem()};
  for (int i = 0; i < 2; ++i) {
    if (buses[i] == nullptr) continue;
    if (const auto busAt = buses[i]->TimeoutUs()) {
      const std::int64_t nowUs = linux::MonotonicNowNs() / 1000;
      const std::int64_t busMs = std::max<std::int64_t>(0, (static_cast<std::int64_t>(*busAt) - nowUs + 999) / 1000);
      timeoutMs = timeoutMs ? std::min(*timeoutMs, busMs) : busMs;
    }
    fds[2 + i].events = buses[i]->Events();
  }
  const int ms = timeoutMs ? static_cast<int>(std::min<std::int64_t>(*timeoutMs, 24 * 3600 * 1000)) : -1;
  return poll(fds, 4, ms);
}

Round PolledWait::Wait(int sourceFd, std::optional<Millis> timeout, bool showing) {
  pollfd fds[4] = {{signals_.Fd(), POLLIN, 0},
                   {sourceFd, POLLIN, 0},
                   {session_ ? session_->Fd() : -1, 0, 0},
                   {PolledSystem() != nullptr ? system_->Fd() : -1, 0, 0}};
  round_ = Round{};
  showing_ = showing;
  if (Poll(fds, timeout) < 0) {
    if (errno != EINTR) {
      round_.failure = errno;
      return round_;
    }
    fds[1].revents = 0;
  }
  round_.sourceEvents = fds[1].revents;
  const BusState sessionState = session_ ? session_->Process() : BusState::Quiet;
  round_.sessionBusGone = sessionState == BusState::Gone;
  const BusState systemState = PolledSystem() != nullptr ? system_->Process() : BusState::Quiet;
  if (systemState == BusState::Gone) {
    // Only what was heard on it goes; the session goes on. It is no longer polled.
    inhibitors_->BusGone(BusKind::System);
    systemGone_ = true;
  }
  busBusy_ = sessionState == BusState::Busy || systemState == BusState::Busy;
  return round_;
}

// The saver: "starquill /s" and the setting options, this very program as a child.
class ChildSaver final : public SaverSpawner {
 public:
  bool Spawn(const std::vector<std::string>& arguments, int& error) override {
    child_ = linux::ChildProcess::Spawn(linux::ChildProcess::SelfProgram(), arguments, error);
    return child_.has_value();
  }
  bool Running() const override { return child_.has_value(); }
  void Terminate() override {
    if (child_) child_->Terminate();
    child_.reset();
  }
  std::optional<linux::ChildExit> Reap() override {
    if (!child_) return std::nullopt;
    const std::optional<linux::ChildExit> ended = child_->Reap();
    if (ended) child_.reset();
    return ended;
  }

 private:
  std::optional<linux::ChildProcess> child_;
};

}  // namespace

int RunWatcher(Millis delay, const std::vector<std::string>& saverOptions) {
  // `ps`, `pgrep -x` and `pkill -x` tell the watcher from its saver ("starquill").
  prctl(PR_SET_NAME, "starquill-idle", 0, 0, 0);
  linux::SignalEvents signals(linux::SignalEvents::Delivery::SignalFd, linux::SignalEvents::HangUp::Received);
  if (!signals.Ready()) {
    std::fputs("starquill: cannot receive signals: no file descriptors left\n", stderr);
    return 1;
  }
  PolledWait wait(signals);
  if (!wait.OpenBuses()) return 0;
  ChosenSource first = OpenIdleSource(delay, wait.Session());
  if (!first.source) {
    std::fprintf(stderr, "starquill: no idle source: %s\n", first.description.c_str());
    return 1;
  }
  wait.Listen();
  ChildSaver saver;
  std::vector<std::string> saverArguments = {"starquill", "/s"};
  saverArguments.insert(saverArguments.end(), saverOptions.begin(), saverOptions.end());
  WatcherLoop loop(delay, std::move(saverArguments),
                   {.wait = wait,
                    .saver = saver,
                    .openSource = [&wait](Millis newDelay) { return OpenIdleSource(newDelay, wait.Session()); },
                    .readDelay = ReadIdleConfFile});
  return loop.Run(std::move(first));
}

}  // namespace sq::idle
