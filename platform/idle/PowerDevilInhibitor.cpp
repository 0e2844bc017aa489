// KDE PowerDevil's policy agent: an inhibit of the screen settings holds the saver off,
// as it holds off KDE's own dimming and lock.
#include "platform/idle/DesktopInhibitors.h"

#include <cstdint>

namespace sq::idle {

namespace {

// The policy agent's ChangeScreenSettings policy.
constexpr std::uint32_t kChangeScreenSettings = 4;

}  // namespace

bool PowerDevilInhibitsIdle(const Bus& session) {
  sd_bus_message* reply = session.Call(
      "org.kde.Solid.PowerManagement.PolicyAgent", "/org/kde/Solid/PowerManagement/PolicyAgent",
      "org.kde.Solid.PowerManagement.PolicyAgent", "HasInhibition",
      [](sd_bus_message* call) { return sd_bus_message_append(call, "u", kChangeScreenSettings); });
  int inhibited = 0;
  if (reply != nullptr && sd_bus_message_read(reply, "b", &inhibited) < 0) inhibited = 0;
  sd_bus_message_unref(reply);
  return inhibited != 0;
}

}  // namespace sq::idle
