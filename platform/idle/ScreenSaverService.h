// Our org.freedesktop.ScreenSaver on the session bus, for sessions whose desktop serves
// none (sway, bare X11, MATE 1.26): applications that play a video or show slides ask
// it to hold the saver off. On both paths applications use, /org/freedesktop/ScreenSaver
// and /ScreenSaver:
//   Inhibit(s application, s reason) -> u cookie   holds the saver off
//   UnInhibit(u cookie)                            releases the caller's own inhibit
//   GetActive() -> b                               whether the saver shows
//   SimulateUserActivity()                         counts the delay again from now
// The inhibits of a caller that leaves the bus go with it; one caller holds at most
// kInhibitsPerCaller at once (the next gets org.freedesktop.DBus.Error.LimitsExceeded).
// The name is only taken when nobody owns it, and may be taken over by a desktop's
// service later: then ours stops, and its inhibits go.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/idle/Bus.h"

namespace sq::idle {

// More than any application needs; bounds what one client can make the watcher keep.
inline constexpr int kInhibitsPerCaller = 64;

class ScreenSaverService {
 public:
  struct Hooks {
    std::function<bool()> showing;
    std::function<void()> lastInhibitEnded;
    std::function<void()> simulateActivity;
  };

  // Serves on `bus` when the name is free; nothing when someone else owns it (or the
  // bus refused).
  static std::unique_ptr<ScreenSaverService> Start(Bus& bus, Hooks hooks);
  ~ScreenSaverService();
  ScreenSaverService(const ScreenSaverService&) = delete;
  ScreenSaverService& operator=(const ScreenSaverService&) = delete;

  bool Inhibited() const { return !inhibits_.empty(); }
  // False once a desktop's service has taken the name over.
  bool Serving() const { return serving_; }

 private:
  struct Caller {
    TrackRef track;
    int inhibits = 0;
  };

  ScreenSaverService(Bus& bus, Hooks hooks) : bus_(bus), hooks_(std::move(hooks)) {}
  static int OnInhibit(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnUnInhibit(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnGetActive(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnSimulateUserActivity(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnCallerGone(sd_bus_track* track, void* self);
  static int OnNameLost(sd_bus_message* m, void* self, sd_bus_error* error);
  void Release(std::uint32_t cookie);
  void DropCaller(const std::string& sender);
  void DropAll();

  Bus& bus_;
  Hooks hooks_;
  bool serving_ = false;
  SlotRef slots_[3];
  std::uint32_t nextCookie_ = 1;
  // cookie -> the caller's unique name
  std::map<std::uint32_t, std::string> inhibits_;
  std::map<std::string, Caller> callers_;
};

}  // namespace sq::idle
