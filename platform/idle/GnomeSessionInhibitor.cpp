// gnome-session's inhibitors: IsInhibited with the idle flag.
#include "platform/idle/DesktopInhibitors.h"
#include "platform/idle/InhibitAnswers.h"

namespace sq::idle {

// Asks gnome-session whether anything inhibits idling, in one call that waits for its answer.
bool GnomeSessionInhibitsIdle(const Bus& session) {
  sd_bus_message* reply =
      session.Call("org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "IsInhibited",
                   [](sd_bus_message* call) { return sd_bus_message_append(call, "u", kGnomeInhibitIdle); });
  // An int, not a bool, because sd-bus writes a "b" as an int. Starting at 0 makes silence count
  // as no inhibit.
  int inhibited = 0;
  if (reply != nullptr && sd_bus_message_read(reply, "b", &inhibited) < 0) inhibited = 0;
  sd_bus_message_unref(reply);
  return inhibited != 0;
}

}  // namespace sq::idle
