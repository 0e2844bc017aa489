// SIGTERM as an event of the Qt loop: xscreensaver ends its hacks with it, and the saver
// must then close cleanly and exit with code 0. The handler only writes the signal
// into the process's self-pipe (platform/linux/SignalPipe.h); the callback runs on the
// loop's thread. While no TermSignal listens (before Qt
// starts, while the settings are read, in the modes without one) the handler ends the
// process at once with code 0, so every mode ends with 0 on SIGTERM at any time.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace sq::qt {

// Installs the handler: first thing in main, before Qt and the settings. It does not
// restart an interrupted call, so a blocked read returns instead of waiting on.
void InstallTermHandler();

class TermSignal final : public QObject {
 public:
  // `callback` runs for each SIGTERM received from then on (installs the handler when
  // main has not).
  explicit TermSignal(std::function<void()> callback);
  ~TermSignal() override;  // a SIGTERM from then on ends the process with code 0

 private:
  void Drain();

  std::function<void()> callback_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace sq::qt
