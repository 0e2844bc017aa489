// The watcher's poll loop over the signals, the idle source and the session bus.
#include "platform/idle/Watcher.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "platform/idle/Bus.h"
#include "platform/idle/DesktopInhibitors.h"
#include "platform/idle/IdleConfFile.h"
#include "platform/idle/IdleSources.h"
#include "platform/idle/InhibitAnswers.h"
#include "platform/idle/ScreenSaverService.h"
#include "platform/idle/WatcherName.h"
#include "platform/linux/ChildProcess.h"
#include "platform/linux/MonotonicClock.h"
#include "platform/linux/SignalEvents.h"

namespace sq::idle {

namespace {

// A source that went is looked for again this many times, kReopenPause apart, before
// the session is taken to have gone: a compositor or an X server that restarts comes
// back on the same socket.
constexpr int kReopenTries = 10;
constexpr timespec kReopenPause{0, 200'000'000};

class Watcher {
 public:
  Watcher(Millis delay, const std::vector<std::string>& saverOptions) : rules_(delay), delay_(delay) {
    saverArguments_ = {"starquill", "/s"};
    saverArguments_.insert(saverArguments_.end(), saverOptions.begin(), saverOptions.end());
  }

  int Run();

 private:
  enum class Outcome { Running, Signalled, SessionGone, Failed };

  Inhibition AskInhibitors() const;
  void Apply(Action action, Millis now);
  void StartSaver(Millis now);
  void StopSaver(Millis now);
  void ReapSaver(Millis now);
  void HandleSourceEvents(Millis now);
  int Sleep(Millis now, pollfd (&fds)[3]);
  bool OpenSource(bool tellWhatIsMissing);
  bool ReopenSource();
  void Reload(Millis now);

  WatcherRules rules_;
  Millis delay_;
  std::vector<std::string> saverArguments_;
  const char* saverSession_ = nullptr;
  std::unique_ptr<Bus> session_;
  std::unique_ptr<Bus> system_;
  std::unique_ptr<IdleSource> source_;
  std::unique_ptr<ScreenSaverService> service_;
  std::optional<linux::ChildProcess> saver_;
  std::vector<IdleEvent> events_;
  bool inhibitEnded_ = false;
  bool countAgain_ = false;
  bool startFailureTold_ = false;
  std::string goneLine_;
};

Inhibition Watcher::AskInhibitors() const {
  const bool ours = service_ && service_->Inhibited();
  bool desktops = false;
  if (session_) desktops = GnomeSessionInhibitsIdle(*session_) || PowerDevilInhibitsIdle(*session_);
  if (!desktops && system_) desktops = LogindInhibitsIdle(*system_);
  return CombineInhibitions(ours, desktops);
}

void Watcher::StartSaver(Millis now) {
  std::vector<std::string> arguments = saverArguments_;
  if (saverSession_ != nullptr) arguments.emplace_back(saverSession_);
  int error = 0;
  saver_ = linux::ChildProcess::Spawn(linux::ChildProcess::SelfProgram(), arguments, error);
  if (saver_) return;
  // Once: a saver that cannot start is tried again after the restart pause, for hours.
  if (!startFailureTold_) std::fprintf(stderr, "starquill: cannot start the saver: %s\n", std::strerror(error));
  startFailureTold_ = true;
  rules_.StartFailed(now);
}

void Watcher::StopSaver(Millis now) {
  if (!saver_) return;
  saver_->Terminate();
  saver_.reset();
  Apply(rules_.SaverEnded(now, false), now);
}

void Watcher::ReapSaver(Millis now) {
  if (!saver_) return;
  const std::optional<linux::ChildExit> ended = saver_->Reap();
  if (!ended) return;
  saver_.reset();
  // The input that ended it may be known to the source only on asking (X11).
  if (source_) source_->Resync(now, events_);
  Apply(rules_.SaverEnded(now, ended->Failed()), now);
}

void Watcher::Apply(Action action, Millis now) {
  if (action == Action::StartSaver) StartSaver(now);
  if (action == Action::StopSaver) StopSaver(now);
}

void Watcher::HandleSourceEvents(Millis now) {
  std::vector<IdleEvent> events;
  events.swap(events_);
  for (const IdleEvent event : events) {
    if (event == IdleEvent::Idle) Apply(rules_.Idle(now, [this] { return AskInhibitors(); }), now);
    if (event == IdleEvent::Active) Apply(rules_.Active(now), now);
  }
}

int Watcher::Sleep(Millis now, pollfd (&fds)[3]) {
  std::optional<Millis> wake = rules_.WakeAt();
  if (const auto deadline = source_->DeadlineAt()) wake = wake ? std::min(*wake, *deadline) : *deadline;
  std::optional<std::int64_t> timeoutMs;
  if (wake) timeoutMs = std::max<std::int64_t>(0, (*wake - now).count());
  if (session_) {
    if (const auto busAt = session_->TimeoutUs()) {
      const std::int64_t nowUs = linux::MonotonicNowNs() / 1000;
      const std::int64_t busMs = std::max<std::int64_t>(0, (static_cast<std::int64_t>(*busAt) - nowUs + 999) / 1000);
      timeoutMs = timeoutMs ? std::min(*timeoutMs, busMs) : busMs;
    }
    fds[2].events = session_->Events();
  }
  int timeout = timeoutMs ? static_cast<int>(std::min<std::int64_t>(*timeoutMs, 24 * 3600 * 1000)) : -1;
  // What the source already knows is handled without sleeping first.
  if (!events_.empty()) timeout = 0;
  return poll(fds, 3, timeout);
}

bool Watcher::OpenSource(bool tellWhatIsMissing) {
  ChosenSource chosen = OpenIdleSource(delay_, session_.get());
  if (!chosen.source) {
    if (tellWhatIsMissing) std::fprintf(stderr, "starquill: no idle source: %s\n", chosen.description.c_str());
    return false;
  }
  source_ = std::move(chosen.source);
  saverSession_ = chosen.saverSession;
  std::fprintf(stderr, "starquill: watching for %lld s without input (%s)\n",
               static_cast<long long>(delay_.count() / 1000), chosen.description.c_str());
  return true;
}

// The old source goes first: the X server's timeout it set is put back before the new
// one sets its own.
bool Watcher::ReopenSource() {
  source_.reset();
  events_.clear();
  for (int tries = 1; tries <= kReopenTries; ++tries) {
    if (OpenSource(false)) return true;
    if (tries < kReopenTries) nanosleep(&kReopenPause, nullptr);
  }
  return false;
}

void Watcher::Reload(Millis now) {
  std::string problem;
  const std::optional<int> seconds = ReadIdleConfFile(problem);
  if (!seconds) {
    std::fprintf(stderr, "starquill: %s; the delay stays %lld s\n", problem.c_str(),
                 static_cast<long long>(delay_.count() / 1000));
    return;
  }
  delay_ = std::chrono::seconds(*seconds);
  rules_.SetDelay(delay_);
  // Our inhibits and the desktops' stay as they are; the source counts anew, and a
  // saver shown stays until input.
  if (ReopenSource() && !rules_.Showing()) Apply(rules_.Active(now), now);
}

int Watcher::Run() {
  // `ps`, `pgrep -x` and `pkill -x` tell the watcher from its saver ("starquill").
  prctl(PR_SET_NAME, "starquill-idle", 0, 0, 0);
  linux::SignalEvents signals(linux::SignalEvents::Delivery::SignalFd, linux::SignalEvents::HangUp::Received);
  if (!signals.Ready()) {
    std::fputs("starquill: cannot receive signals: no file descriptors left\n", stderr);
    return 1;
  }
  session_ = Bus::OpenSession();
  if (session_) {
    if (const std::optional<OtherWatcher> other = TakeWatcherName(*session_)) {
      if (other->pid)
        std::fprintf(stderr, "starquill: an idle watcher already runs in this session (pid %d)\n",
                     static_cast<int>(*other->pid));
      else
        std::fputs("starquill: an idle watcher already runs in this session\n", stderr);
      return 0;
    }
  }
  system_ = Bus::OpenSystem();
  if (!OpenSource(true)) return 1;
  if (session_) {
    service_ = ScreenSaverService::Start(
        *session_, {.showing = [this] { return rules_.Showing(); },
                    .lastInhibitEnded = [this] { inhibitEnded_ = true; },
                    .simulateActivity = [this] { countAgain_ = true; }});
  }

  Outcome outcome = Outcome::Running;
  while (outcome == Outcome::Running) {
    Millis now = MonotonicNow();
    HandleSourceEvents(now);
    if (rules_.WakeAt() && *rules_.WakeAt() <= now) {
      source_->Resync(now, events_);
      HandleSourceEvents(now);
      Apply(rules_.Woken(now, [this] { return AskInhibitors(); }), now);
      continue;
    }
    if (!source_->Prepare(events_)) {
      goneLine_ = source_->GoneLine();
      // Nothing is known of the input meanwhile: it counts from now.
      if (ReopenSource()) {
        Apply(rules_.Active(now), now);
        continue;
      }
      outcome = Outcome::SessionGone;
      break;
    }
    pollfd fds[3] = {{signals.Fd(), POLLIN, 0}, {source_->Fd(), POLLIN, 0}, {session_ ? session_->Fd() : -1, 0, 0}};
    if (Sleep(now, fds) < 0) {
      if (errno != EINTR) {
        goneLine_ = std::string("cannot wait for events: ") + std::strerror(errno) + "; the idle watcher ends";
        outcome = Outcome::Failed;
        break;
      }
      fds[0].revents = fds[1].revents = fds[2].revents = 0;
    }
    now = MonotonicNow();
    // The bus first: GNOME's monitor reports through it, and its source hands on what
    // came only when dispatched after it.
    const bool busLost = session_ && !session_->Process();
    const bool sourceGone = !source_->Dispatch(fds[1].revents, now, events_);
    if (busLost) {
      outcome = Outcome::SessionGone;
      goneLine_ = "the session bus has gone; the idle watcher ends";
    } else if (sourceGone) {
      goneLine_ = source_->GoneLine();
      if (ReopenSource())
        Apply(rules_.Active(now), now);
      else
        outcome = Outcome::SessionGone;
    }
    for (const int number : signals.Take()) {
      if (number == SIGTERM || number == SIGINT) outcome = Outcome::Signalled;
      if (number == SIGCHLD) ReapSaver(now);
      if (number == SIGHUP && outcome == Outcome::Running) Reload(now);
    }
    if (!source_ && outcome == Outcome::Running) {
      outcome = Outcome::SessionGone;
      goneLine_ = "the idle source has gone; the idle watcher ends";
    }
    if (outcome != Outcome::Running) break;
    // What the bus's callbacks asked for, now that no callback runs.
    if (std::exchange(inhibitEnded_, false)) Apply(rules_.InhibitEnded(now), now);
    if (std::exchange(countAgain_, false)) {
      source_->SimulateActivity();
      Apply(rules_.CountAgain(now), now);
    }
  }
  if (saver_) saver_->Terminate();
  saver_.reset();
  if (outcome == Outcome::SessionGone || outcome == Outcome::Failed)
    std::fprintf(stderr, "starquill: %s\n", goneLine_.c_str());
  return outcome == Outcome::Failed ? kExitToRestart : 0;
}

}  // namespace

int RunWatcher(Millis delay, const std::vector<std::string>& saverOptions) {
  Watcher watcher(delay, saverOptions);
  return watcher.Run();
}

}  // namespace sq::idle
