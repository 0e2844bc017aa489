// What the watcher's loop (WatcherLoop) runs on, each behind an interface so that a
// scripted world can stand in for the real one: the wait for the next event (poll over
// the signals, the idle source and the buses, with the clock), the saver's child process,
// and the opening of idle sources and of the settings file. Watcher.cpp wires the real ones.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/idle/IdleSources.h"
#include "platform/idle/WatcherRules.h"
#include "platform/linux/ChildProcess.h"

namespace sq::idle {

// What one wait brought, besides the signals (EventWait::TakeSignals).
struct Round {
  // poll's revents for the source's descriptor.
  short sourceEvents = 0;
  // The wait failed (an errno other than EINTR): the loop cannot go on.
  int failure = 0;
  bool sessionBusGone = false;
  // What the bus's callbacks took note of while it was processed.
  bool inhibitEnded = false;
  bool countAgain = false;
};

class EventWait {
 public:
  virtual ~EventWait() = default;
  // The monotonic clock the loop and the sources share.
  virtual Millis Now() = 0;
  // Sleeps until `sourceFd` (-1: none) is readable, a signal or a bus message comes, or
  // for `timeout` at most (nothing: no bound of its own); then handles what the buses
  // brought. `showing` is what the buses are told while they are handled.
  virtual Round Wait(int sourceFd, std::optional<Millis> timeout, bool showing) = 0;
  // SIGTERM, SIGINT, SIGCHLD and SIGHUP received since the last call, in order.
  virtual std::vector<int> TakeSignals() = 0;
  // Whether an inhibit (ours or a desktop's) holds the saver off now.
  virtual bool Inhibited() const = 0;
};

// The saver, one at a time, as a child process.
class SaverSpawner {
 public:
  virtual ~SaverSpawner() = default;
  // False, with errno's value in `error`, when it cannot start.
  virtual bool Spawn(const std::vector<std::string>& arguments, int& error) = 0;
  // Whether one started and has not been reaped or ended.
  virtual bool Running() const = 0;
  // Ends it (SIGTERM, then SIGKILL) and reaps it.
  virtual void Terminate() = 0;
  // How it ended, once, when it has ended; nothing while it runs.
  virtual std::optional<linux::ChildExit> Reap() = 0;
};

struct WatcherPorts {
  EventWait& wait;
  SaverSpawner& saver;
  // The idle source for a delay (a source that went is looked for again through it).
  std::function<ChosenSource(Millis delay)> openSource;
  // The delay the settings file sets, in seconds; nothing, with why in `problem`.
  std::function<std::optional<int>(std::string& problem)> readDelay;
};

}  // namespace sq::idle
