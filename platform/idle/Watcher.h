// The idle watcher's loop: it sleeps in poll on the signals, the idle source and the
// session bus (with no timeout while the source counts the delay), hands what happens
// to WatcherRules, and runs the saver they ask for as a child process ("starquill /s"
// and the setting options), so that a saver that crashes never takes the watcher with
// it. SIGTERM or SIGINT ends the saver and the watcher with 0; a session that goes
// ends them with 0 and one line. An idle source that goes while the session stays (a
// compositor or X server restarting on its socket) is opened again. SIGHUP reads the
// delay again from the settings file (IdleConfFile.h), keeping every inhibit. The
// process is named "starquill-idle"; one watcher runs in a session (WatcherName.h).
#pragma once

#include <string>
#include <vector>

#include "platform/idle/WatcherRules.h"

namespace sq::idle {

// The exit code for a failure that a restart may mend (the systemd unit restarts it;
// 1, a bad command line or no idle source, it does not).
inline constexpr int kExitToRestart = 75;

// Runs until a signal or the session's end; returns the exit code (1 when no idle
// source could be found, after one line that says what is missing; kExitToRestart when
// the loop cannot wait; 0 when another watcher runs in the session, after one line).
int RunWatcher(Millis delay, const std::vector<std::string>& saverOptions);

}  // namespace sq::idle
