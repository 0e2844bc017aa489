// The watcher's name on the session bus and the process of the one that has it.
#include "platform/idle/WatcherName.h"

#include <cerrno>

namespace sq::idle {

std::optional<OtherWatcher> TakeWatcherName(Bus& bus) {
  // Flags 0: neither replace the owner nor wait in its queue.
  if (sd_bus_request_name(bus.Raw(), kWatcherBusName, 0) != -EEXIST) return std::nullopt;
  OtherWatcher other;
  sd_bus_message* reply =
      bus.Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetConnectionUnixProcessID",
               [](sd_bus_message* call) { return sd_bus_message_append(call, "s", kWatcherBusName); });
  std::uint32_t pid = 0;
  if (reply != nullptr && sd_bus_message_read(reply, "u", &pid) >= 0 && pid > 0) other.pid = static_cast<pid_t>(pid);
  sd_bus_message_unref(reply);
  return other;
}

}  // namespace sq::idle
