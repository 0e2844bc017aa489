// The inhibitors the watcher follows besides its own service, one row each: where the
// answer is asked, the signals after which it may have changed, and how the reply reads.
// A new inhibitor is a new row (and a reading, should its reply read differently).
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <span>

namespace sq::idle {

enum class BusKind { Session, System };

// logind, which two rows ask and where the watcher's own session is found.
inline constexpr const char* kLogindName = "org.freedesktop.login1";
inline constexpr const char* kLogindPath = "/org/freedesktop/login1";
inline constexpr const char* kLogindManager = "org.freedesktop.login1.Manager";

struct InhibitorRow {
  // What it is, for the reader of the table.
  const char* what;
  BusKind bus;
  const char* name;
  // Where it is asked and its signals come from; nullptr: the object of the watcher's
  // own logind session, found once logind is there.
  const char* path;
  const char* interface;
  const char* member;
  // The call's one argument: 'u' (number), 's' (text), or none ('\0').
  char argumentType;
  std::uint32_t number;
  const char* text;
  // Signals from `path` after which it is asked again (an unused one is null).
  struct Signal {
    const char* interface;
    const char* member;
  } changes[2];
  // True when the reply says the saver is held off; a reply that reads otherwise than
  // expected holds nothing.
  bool (*holds)(sd_bus_message* reply);
};

std::span<const InhibitorRow> InhibitorRows();

}  // namespace sq::idle
