// The idle monitor's watches and their WatchFired signal.
#include "platform/idle/MutterIdleSource.h"

#include <string_view>
#include <utility>

namespace sq::idle {

namespace {

constexpr const char* kName = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* kInterface = "org.gnome.Mutter.IdleMonitor";

}  // namespace

std::unique_ptr<MutterIdleSource> MutterIdleSource::Open(Bus& bus, Millis delay, std::string& missing) {
  auto source = std::unique_ptr<MutterIdleSource>(new MutterIdleSource(bus, delay));
  // The signal's match first, so that a watch that fires at once is not missed.
  if (sd_bus_match_signal(bus.Raw(), &source->firedSlot_, kName, kPath, kInterface, "WatchFired",
                          MutterIdleSource::OnWatchFired, source.get()) < 0 ||
      sd_bus_add_match(bus.Raw(), &source->ownerSlot_,
                       "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                       "member='NameOwnerChanged',arg0='org.gnome.Mutter.IdleMonitor'",
                       MutterIdleSource::OnOwnerChanged, source.get()) < 0) {
    missing = "the session bus refused a match";
    return nullptr;
  }
  if (!source->Watch()) {
    missing = "no org.gnome.Mutter.IdleMonitor on the session bus";
    return nullptr;
  }
  return source;
}

bool MutterIdleSource::Watch() {
  const auto interval = static_cast<std::uint64_t>(delay_.count());
  sd_bus_message* reply = bus_.Call(kName, kPath, kInterface, "AddIdleWatch",
                                    [&](sd_bus_message* call) { return sd_bus_message_append(call, "t", interval); });
  const bool added = reply != nullptr && sd_bus_message_read(reply, "u", &idleWatch_) >= 0;
  sd_bus_message_unref(reply);
  if (!added) return false;
  // A watch counts from the last input, but a session idle for longer than the delay
  // when it is made may never fire it: the idle time tells.
  reply = bus_.Call(kName, kPath, kInterface, "GetIdletime", [](sd_bus_message*) { return 0; });
  std::uint64_t idleMs = 0;
  if (reply != nullptr && sd_bus_message_read(reply, "t", &idleMs) >= 0 && idleMs >= interval) BecomeIdle();
  sd_bus_message_unref(reply);
  return true;
}

void MutterIdleSource::BecomeIdle() {
  if (idle_) return;
  idle_ = true;
  pending_.push_back(IdleEvent::Idle);
  // The user-active watch fires once, on the next input; its id comes in the reply.
  activeCall_ = sd_bus_slot_unref(activeCall_);
  sd_bus_call_method_async(bus_.Raw(), &activeCall_, kName, kPath, kInterface, "AddUserActiveWatch",
                           MutterIdleSource::OnActiveWatchAdded, this, "");
}

MutterIdleSource::~MutterIdleSource() {
  // The monitor keeps a watch for as long as our connection lives: a source made anew
  // (a new delay) must not hear this one's.
  for (const std::uint32_t watch : {idleWatch_, activeWatch_}) {
    if (watch != 0)
      sd_bus_call_method_async(bus_.Raw(), nullptr, kName, kPath, kInterface, "RemoveWatch", nullptr, nullptr, "u",
                               watch);
  }
  sd_bus_slot_unref(activeCall_);
  sd_bus_slot_unref(firedSlot_);
  sd_bus_slot_unref(ownerSlot_);
}

int MutterIdleSource::OnWatchFired(sd_bus_message* m, void* self, sd_bus_error*) {
  auto* source = static_cast<MutterIdleSource*>(self);
  std::uint32_t id = 0;
  if (sd_bus_message_read(m, "u", &id) < 0) return 0;
  if (id == source->idleWatch_) {
    source->BecomeIdle();
  } else if (id != 0 && id == source->activeWatch_) {
    source->activeWatch_ = 0;
    source->idle_ = false;
    source->pending_.push_back(IdleEvent::Active);
  }
  return 0;
}

int MutterIdleSource::OnActiveWatchAdded(sd_bus_message* m, void* self, sd_bus_error*) {
  auto* source = static_cast<MutterIdleSource*>(self);
  if (sd_bus_message_is_method_error(m, nullptr) || sd_bus_message_read(m, "u", &source->activeWatch_) < 0)
    source->activeWatch_ = 0;
  return 0;
}

int MutterIdleSource::OnOwnerChanged(sd_bus_message* m, void* self, sd_bus_error*) {
  const char* name = nullptr;
  const char* before = nullptr;
  const char* after = nullptr;
  if (sd_bus_message_read(m, "sss", &name, &before, &after) < 0 || std::string_view(name) != kName) return 0;
  auto* source = static_cast<MutterIdleSource*>(self);
  if (after != nullptr && *after != '\0') {
    // Back (GNOME Shell restarted): watched again once no callback runs.
    source->returned_ = true;
    return 0;
  }
  // The monitor's owner left: its watches went with it. Nothing is known of the input
  // until it comes back.
  source->idleWatch_ = source->activeWatch_ = 0;
  source->activeCall_ = sd_bus_slot_unref(source->activeCall_);
  if (source->idle_) source->pending_.push_back(IdleEvent::Active);
  source->idle_ = false;
  return 0;
}

bool MutterIdleSource::Prepare(std::vector<IdleEvent>& events) {
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
  return true;
}

bool MutterIdleSource::Dispatch(short, Millis now, std::vector<IdleEvent>& events) {
  // The monitor may take its name before it serves: asked again each second, a while.
  if (std::exchange(returned_, false)) watchTries_ = kWatchTries;
  if (watchTries_ > 0 && (!retryAt_ || now >= *retryAt_)) {
    retryAt_.reset();
    if (Watch())
      watchTries_ = 0;
    else if (--watchTries_ > 0)
      retryAt_ = now + std::chrono::seconds(1);
  }
  return Prepare(events);
}

}  // namespace sq::idle
