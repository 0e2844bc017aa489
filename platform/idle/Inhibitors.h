// Follows every row of the inhibitor table without ever waiting on the bus: each is
// asked once when the watcher starts and again when its service appears on the bus or
// signals a change; the answers are kept, so that whether anything holds the saver off
// is known at once. A service that leaves the bus holds nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/idle/Bus.h"
#include "platform/idle/InhibitorTable.h"

namespace sq::idle {

class Inhibitors {
 public:
  // Rows on a bus that is null never hold. `ended` runs, inside the bus's processing,
  // when the last inhibit held ends; it must only take note.
  Inhibitors(Bus* session, Bus* system, std::function<void()> ended);
  ~Inhibitors();
  Inhibitors(const Inhibitors&) = delete;
  Inhibitors& operator=(const Inhibitors&) = delete;

  bool Holding() const;
  // Every row has answered once (or has nothing to ask): until then Holding may miss
  // an inhibit held since before the watcher started.
  bool Answered() const;
  // The bus has gone: nothing heard on it holds any longer.
  void BusGone(BusKind bus);

 private:
  struct Followed;
  void Changed(bool wasHolding);

  std::function<void()> ended_;
  std::vector<std::unique_ptr<Followed>> followed_;
};

}  // namespace sq::idle
