// GNOME's idle monitor (org.gnome.Mutter.IdleMonitor, /org/gnome/Mutter/IdleMonitor/Core
// on the session bus), on GNOME under Wayland and X11 alike: an idle watch for the
// delay, and after it fires a user-active watch, which fires once on the next input.
// WatchFired reaches only the connection that made the watch, and watches die with it:
// the watcher's one session connection stays open for as long as it runs. When the
// monitor leaves the bus (GNOME Shell restarting), the source waits for it to come back
// and watches again; the session's end is the session bus's or the unit's.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/idle/Bus.h"
#include "platform/idle/IdleSource.h"

namespace sq::idle {

class MutterIdleSource final : public IdleSource {
 public:
  // Nothing, with what is missing in `missing`, when no idle monitor answers on `bus`.
  static std::unique_ptr<MutterIdleSource> Open(Bus& bus, Millis delay, std::string& missing);
  ~MutterIdleSource() override;

  int Fd() const override { return -1; }
  bool Prepare(std::vector<IdleEvent>& events) override;
  bool Dispatch(short revents, Millis now, std::vector<IdleEvent>& events) override;
  std::optional<Millis> DeadlineAt() const override { return retryAt_; }
  std::string GoneLine() const override { return "GNOME's idle monitor has gone; the idle watcher ends"; }

 private:
  MutterIdleSource(Bus& bus, Millis delay) : bus_(bus), delay_(delay) {}
  // Adds the idle watch, and tells Idle when the session is idle already.
  bool Watch();
  // Idle for the delay: told once, and the user-active watch is asked for.
  void BecomeIdle();
  static int OnWatchFired(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnActiveWatchAdded(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnOwnerChanged(sd_bus_message* m, void* self, sd_bus_error* error);

  Bus& bus_;
  Millis delay_;
  sd_bus_slot* firedSlot_ = nullptr;
  sd_bus_slot* ownerSlot_ = nullptr;
  sd_bus_slot* activeCall_ = nullptr;
  std::uint32_t idleWatch_ = 0;
  std::uint32_t activeWatch_ = 0;
  static constexpr int kWatchTries = 30;
  bool idle_ = false;
  bool returned_ = false;
  int watchTries_ = 0;
  std::optional<Millis> retryAt_;
  std::vector<IdleEvent> pending_;
};

}  // namespace sq::idle
