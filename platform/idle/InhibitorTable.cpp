// The rows: gnome-session, KDE PowerDevil, logind's idle inhibitors and the logind
// session's lock and place in front; and how their replies read.
#include "platform/idle/InhibitorTable.h"

#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/idle/InhibitAnswers.h"

namespace sq::idle {

namespace {

constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

// sd-bus stores a "b" through an int pointer, so the target must be an int and not a bool. A reply
// of another type fails to read and counts as false.
bool ReadBoolean(sd_bus_message* reply) {
  int value = 0;
  return sd_bus_message_read(reply, "b", &value) >= 0 && value != 0;
}

// ListInhibitors: a(ssssuu), what, who, why, mode, uid, pid.
bool ReadUserBlocksIdle(sd_bus_message* reply) {
  // A reply that is not an array of these structs, such as an error reply, stops here and holds
  // nothing.
  if (sd_bus_message_enter_container(reply, 'a', "(ssssuu)") < 0) return false;
  std::vector<LogindInhibitor> inhibitors;
  // The message owns these strings; the copies in LogindInhibitor keep them independent of it.
  // who, why and pid are read only because the struct must be consumed whole.
  const char* what = nullptr;
  const char* who = nullptr;
  const char* why = nullptr;
  const char* mode = nullptr;
  std::uint32_t uid = 0;
  std::uint32_t pid = 0;
  // The read gives a positive number for each struct, 0 at the array's end and a negative one on
  // failure. Both of the latter end the loop, and the inhibitors gathered so far still count.
  while (sd_bus_message_read(reply, "(ssssuu)", &what, &who, &why, &mode, &uid, &pid) > 0)
    inhibitors.push_back({what, mode, uid});
  return UserBlocksIdle(inhibitors, static_cast<std::uint32_t>(getuid()));
}

// The session's properties (GetAll): a{sv}, of which LockedHint and Active count.
bool ReadSessionHoldsOff(sd_bus_message* reply) {
  if (sd_bus_message_enter_container(reply, 'a', "{sv}") < 0) return false;
  std::optional<bool> locked;
  std::optional<bool> active;
  // Each entry is entered, its key read, its variant read or skipped, and then left. The variant
  // must be consumed in either case, because sd-bus refuses to leave a container that still has
  // unread contents.
  while (sd_bus_message_enter_container(reply, 'e', "sv") > 0) {
    const char* key = nullptr;
    const char* contents = nullptr;
    // Peeking gives the type inside the variant without consuming it, so a property of an
    // unexpected type is skipped instead of failing the read.
    if (sd_bus_message_read(reply, "s", &key) < 0 || sd_bus_message_peek_type(reply, nullptr, &contents) < 0) break;
    const std::string_view name = key;
    int value = 0;
    if ((name == "LockedHint" || name == "Active") && contents != nullptr && std::string_view(contents) == "b") {
      if (sd_bus_message_read(reply, "v", "b", &value) < 0) break;
      (name == "LockedHint" ? locked : active) = value != 0;
    } else if (sd_bus_message_skip(reply, "v") < 0) {
      break;
    }
    if (sd_bus_message_exit_container(reply) < 0) break;
  }
  // After a break the values read before it still count: LockedHint true followed by a broken
  // entry holds the saver off.
  return SessionHoldsOff(locked, active);
}

// The initialisers are positional and must keep the field order of InhibitorRow. The array has
// static storage, so the row addresses that Inhibitors keeps stay valid. A row with a null path
// has its object looked up at run time.
constexpr InhibitorRow kRows[] = {
    {"gnome-session's idle inhibitors", BusKind::Session, "org.gnome.SessionManager", "/org/gnome/SessionManager",
     "org.gnome.SessionManager", "IsInhibited", 'u', kGnomeInhibitIdle, nullptr,
     {{"org.gnome.SessionManager", "InhibitorAdded"}, {"org.gnome.SessionManager", "InhibitorRemoved"}},
     ReadBoolean},
    {"KDE PowerDevil's inhibits of the screen settings", BusKind::Session,
     "org.kde.Solid.PowerManagement.PolicyAgent", "/org/kde/Solid/PowerManagement/PolicyAgent",
     "org.kde.Solid.PowerManagement.PolicyAgent", "HasInhibition", 'u', kPowerDevilScreenSettings, nullptr,
     {{"org.kde.Solid.PowerManagement.PolicyAgent", "InhibitionsChanged"}, {nullptr, nullptr}}, ReadBoolean},
    // BlockInhibited (whose change logind signals) is every user's; the list tells whose.
    {"logind's idle inhibitors of this user", BusKind::System, kLogindName, kLogindPath, kLogindManager,
     "ListInhibitors", '\0', 0, nullptr,
     {{kProperties, "PropertiesChanged"}, {nullptr, nullptr}}, ReadUserBlocksIdle},
    {"the logind session, locked or not in front", BusKind::System, kLogindName, nullptr, kProperties,
     "GetAll", 's', 0, "org.freedesktop.login1.Session", {{kProperties, "PropertiesChanged"}, {nullptr, nullptr}},
     ReadSessionHoldsOff},
};

}  // namespace

std::span<const InhibitorRow> InhibitorRows() { return kRows; }

}  // namespace sq::idle
