// SIGTERM as an event of the Qt loop: xscreensaver ends its hacks with it, and the saver
// must then close cleanly and exit with code 0. The handler only writes a byte to a
// pipe; the callback runs on the loop's thread.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace sq {

class TermSignal final : public QObject {
 public:
  // Installs the handler; `onSignal` runs for each SIGTERM received from then on.
  explicit TermSignal(std::function<void()> onSignal);
  ~TermSignal() override;  // puts the default action back

 private:
  void Drain();

  std::function<void()> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace sq
