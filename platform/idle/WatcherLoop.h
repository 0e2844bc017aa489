// The idle watcher's loop over its ports (WatcherPorts.h): it hands what the idle source,
// the signals and the buses bring to WatcherRules, and runs the saver they ask for. In
// each round the buses are handled first, then the source, then the signals (the saver
// that ended is reaped before anything starts again), then what the buses' callbacks
// noted (the last inhibit ended, a request to count again). A source that goes is
// opened again; SIGHUP reads the delay again, keeping every inhibit.
#pragma once

#include <string>
#include <vector>

#include "platform/idle/IdleSource.h"
#include "platform/idle/WatcherPorts.h"
#include "platform/idle/WatcherRules.h"

namespace sq::idle {

class WatcherLoop {
 public:
  // `saverArguments`: argv of the saver, argv[0] first; the source's session option is
  // added to them.
  WatcherLoop(Millis delay, std::vector<std::string> saverArguments, WatcherPorts ports);

  // Runs with `first` (a source found) until a signal or the session's end; returns the
  // exit code as RunWatcher does.
  int Run(ChosenSource first);

 private:
  enum class Outcome { Running, Signalled, SessionGone, Failed };

  Inhibition CurrentInhibition() const;
  void Apply(Action action, Millis now);
  void StartSaver(Millis now);
  void StopSaver(Millis now);
  void ReapSaver(Millis now);
  void HandleSourceEvents(Millis now);
  std::optional<Millis> Timeout(Millis now) const;
  void Adopt(ChosenSource chosen);
  bool ReopenSource();
  void Reload(Millis now);

  WatcherRules rules_;
  Millis delay_;
  std::vector<std::string> saverArguments_;
  WatcherPorts ports_;
  const char* saverSession_ = nullptr;
  std::unique_ptr<IdleSource> source_;
  std::vector<IdleEvent> events_;
  bool startFailureTold_ = false;
  std::string goneLine_;
};

}  // namespace sq::idle
