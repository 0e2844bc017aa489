// The idle monitor's watches and their WatchFired signal.
#include "platform/idle/MutterIdleSource.h"

#include <string_view>

namespace sq::idle {

namespace {

constexpr const char* kName = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* kInterface = "org.gnome.Mutter.IdleMonitor";

}  // namespace

std::unique_ptr<MutterIdleSource> MutterIdleSource::Open(Bus& bus, Millis delay, std::string& missing) {
  auto source = std::unique_ptr<MutterIdleSource>(new MutterIdleSource(bus));
  // The signal's match first, so that a watch that fires at once is not missed.
  if (sd_bus_match_signal(bus.Raw(), source->firedSlot_.Out(), kName, kPath, kInterface, "WatchFired",
                          MutterIdleSource::OnWatchFired, source.get()) < 0 ||
      sd_bus_add_match(bus.Raw(), source->ownerSlot_.Out(),
                       "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                       "member='NameOwnerChanged',arg0='org.gnome.Mutter.IdleMonitor'",
                       MutterIdleSource::OnOwnerChanged, source.get()) < 0) {
    missing = "the session bus refused a match";
    return nullptr;
  }
  const auto interval = static_cast<std::uint64_t>(delay.count());
  const MessageRef reply =
      bus.Call(kName, kPath, kInterface, "AddIdleWatch",
               [&](sd_bus_message* call) { return sd_bus_message_append(call, "t", interval); });
  if (!reply || sd_bus_message_read(reply.Get(), "u", &source->idleWatch_) < 0) {
    missing = "no org.gnome.Mutter.IdleMonitor on the session bus";
    return nullptr;
  }
  return source;
}

int MutterIdleSource::OnWatchFired(sd_bus_message* m, void* self, sd_bus_error*) {
  auto* source = static_cast<MutterIdleSource*>(self);
  std::uint32_t id = 0;
  if (sd_bus_message_read(m, "u", &id) < 0) return 0;
  if (id == source->idleWatch_) {
    source->pending_.push_back(IdleEvent::Idle);
    // The user-active watch fires once, on the next input; its id comes in the reply.
    sd_bus_call_method_async(source->bus_.Raw(), source->activeCall_.Out(), kName, kPath, kInterface,
                             "AddUserActiveWatch", MutterIdleSource::OnActiveWatchAdded, source, "");
  } else if (id != 0 && id == source->activeWatch_) {
    source->activeWatch_ = 0;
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
  if (sd_bus_message_read(m, "sss", &name, &before, &after) < 0) return 0;
  // The monitor's owner left (GNOME Shell ended): its watches went with it.
  if (std::string_view(name) == kName && after != nullptr && *after == '\0')
    static_cast<MutterIdleSource*>(self)->gone_ = true;
  return 0;
}

bool MutterIdleSource::Dispatch(short, Millis, std::vector<IdleEvent>& events) {
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
  return !gone_;
}

}  // namespace sq::idle
