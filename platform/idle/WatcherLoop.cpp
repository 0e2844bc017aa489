// The watcher's loop over the signals, the idle source and the buses.
#include "platform/idle/WatcherLoop.h"

#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/idle/Watcher.h"

namespace sq::idle {

namespace {

// A source that went is looked for again this many times, kReopenPause apart, before
// the session is taken to have gone: a compositor or an X server that restarts comes
// back on the same socket.
constexpr int kReopenTries = 10;
constexpr timespec kReopenPause{0, 200'000'000};

}  // namespace

WatcherLoop::WatcherLoop(Millis delay, std::vector<std::string> saverArguments, WatcherPorts ports)
    : rules_(delay), delay_(delay), saverArguments_(std::move(saverArguments)), ports_(std::move(ports)) {}

Inhibition WatcherLoop::CurrentInhibition() const {
  return ports_.wait.Inhibited() ? Inhibition::Held : Inhibition::None;
}

void WatcherLoop::StartSaver(Millis now) {
  std::vector<std::string> arguments = saverArguments_;
  if (saverSession_ != nullptr) arguments.emplace_back(saverSession_);
  int error = 0;
  if (ports_.saver.Spawn(arguments, error)) return;
  // Once: a saver that cannot start is tried again after the restart pause, for hours.
  if (!startFailureTold_) std::fprintf(stderr, "starquill: cannot start the saver: %s\n", std::strerror(error));
  startFailureTold_ = true;
  rules_.StartFailed(now);
}

void WatcherLoop::StopSaver(Millis now) {
  if (!ports_.saver.Running()) return;
  ports_.saver.Terminate();
  Apply(rules_.SaverEnded(now, false), now);
}

void WatcherLoop::ReapSaver(Millis now) {
  if (!ports_.saver.Running()) return;
  const std::optional<linux::ChildExit> ended = ports_.saver.Reap();
  if (!ended) return;
  // The input that ended it may be known to the source only on asking (X11).
  if (source_) source_->Resync(now, events_);
  Apply(rules_.SaverEnded(now, ended->Failed()), now);
}

void WatcherLoop::Apply(Action action, Millis now) {
  if (action == Action::StartSaver) StartSaver(now);
  if (action == Action::StopSaver) StopSaver(now);
}

void WatcherLoop::HandleSourceEvents(Millis now) {
  std::vector<IdleEvent> events;
  events.swap(events_);
  for (const IdleEvent event : events) {
    if (event == IdleEvent::Idle) Apply(rules_.Idle(now, [this] { return CurrentInhibition(); }), now);
    if (event == IdleEvent::Active) Apply(rules_.Active(now), now);
  }
}

// How long the wait may sleep; nothing: until something comes.
std::optional<Millis> WatcherLoop::Timeout(Millis now) const {
  // What the source already knows is handled without sleeping first.
  if (!events_.empty()) return Millis(0);
  std::optional<Millis> wake = rules_.WakeAt();
  if (const auto deadline = source_->DeadlineAt()) wake = wake ? std::min(*wake, *deadline) : *deadline;
  if (!wake) return std::nullopt;
  return std::max(Millis(0), *wake - now);
}

void WatcherLoop::Adopt(ChosenSource chosen) {
  source_ = std::move(chosen.source);
  saverSession_ = chosen.saverSession;
  std::fprintf(stderr, "starquill: watching for %lld s without input (%s)\n",
               static_cast<long long>(delay_.count() / 1000), chosen.description.c_str());
}

// The old source goes first: the X server's timeout it set is put back before the new
// one sets its own.
bool WatcherLoop::ReopenSource() {
  source_.reset();
  events_.clear();
  for (int tries = 1; tries <= kReopenTries; ++tries) {
    ChosenSource chosen = ports_.openSource(delay_);
    if (chosen.source) {
      Adopt(std::move(chosen));
      return true;
    }
    if (tries < kReopenTries) nanosleep(&kReopenPause, nullptr);
  }
  return false;
}

void WatcherLoop::Reload(Millis now) {
  std::string problem;
  const std::optional<int> seconds = ports_.readDelay(problem);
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

int WatcherLoop::Run(ChosenSource first) {
  Adopt(std::move(first));
  Outcome outcome = Outcome::Running;
  while (outcome == Outcome::Running) {
    Millis now = ports_.wait.Now();
    HandleSourceEvents(now);
    if (rules_.WakeAt() && *rules_.WakeAt() <= now) {
      source_->Resync(now, events_);
      HandleSourceEvents(now);
      Apply(rules_.Woken(now, [this] { return CurrentInhibition(); }), now);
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
    // The buses first: GNOME's monitor reports through the session bus, and its source
    // hands on what came only when dispatched after it.
    const Round round = ports_.wait.Wait(source_->Fd(), Timeout(now), rules_.Showing());
    if (round.failure != 0) {
      goneLine_ = std::string("cannot wait for events: ") + std::strerror(round.failure) + "; the idle watcher ends";
      outcome = Outcome::Failed;
      break;
    }
    now = ports_.wait.Now();
    const bool sourceGone = !source_->Dispatch(round.sourceEvents, now, events_);
    if (round.sessionBusGone) {
      outcome = Outcome::SessionGone;
      goneLine_ = "the session bus has gone; the idle watcher ends";
    } else if (sourceGone) {
      goneLine_ = source_->GoneLine();
      if (ReopenSource())
        Apply(rules_.Active(now), now);
      else
        outcome = Outcome::SessionGone;
    }
    for (const int number : ports_.wait.TakeSignals()) {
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
    if (round.inhibitEnded && CurrentInhibition() == Inhibition::None) Apply(rules_.InhibitEnded(now), now);
    if (round.countAgain) {
      source_->SimulateActivity();
      Apply(rules_.CountAgain(now), now);
    }
  }
  if (ports_.saver.Running()) ports_.saver.Terminate();
  if (outcome == Outcome::SessionGone || outcome == Outcome::Failed)
    std::fprintf(stderr, "starquill: %s\n", goneLine_.c_str());
  return outcome == Outcome::Failed ? kExitToRestart : 0;
}

}  // namespace sq::idle
