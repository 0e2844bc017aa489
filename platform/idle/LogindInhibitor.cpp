// logind's idle inhibitors (systemd-inhibit --what=idle): its BlockInhibited property.
#include "platform/idle/DesktopInhibitors.h"
#include "platform/idle/InhibitAnswers.h"

namespace sq::idle {

// Gives false when the call brings no reply or the property does not hold a string, so a failure
// does not hold the saver off.
bool LogindInhibitsIdle(const Bus& system) {
  sd_bus_message* reply =
      system.Call("org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.DBus.Properties", "Get",
                  [](sd_bus_message* call) {
                    return sd_bus_message_append(call, "ss", "org.freedesktop.login1.Manager", "BlockInhibited");
                  });
  const char* blocked = nullptr;
  if (reply != nullptr && sd_bus_message_read(reply, "v", "s", &blocked) < 0) blocked = nullptr;
  // `blocked` points into the reply, so it is examined before the reply is released. The release
  // accepts null, which covers the failed call.
  const bool inhibited = blocked != nullptr && LogindBlocksIdle(blocked);
  sd_bus_message_unref(reply);
  return inhibited;
}

}  // namespace sq::idle
