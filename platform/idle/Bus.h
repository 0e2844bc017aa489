// A D-Bus connection through sd-bus: plain C, no threads and no loop of its own, its
// descriptor, events and timeout polled in the watcher's loop beside the compositor's
// or the X server's. Calls here carry a short timeout and never start a service.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/idle/BusRef.h"

namespace sq::idle {

inline constexpr std::uint64_t kCallTimeoutUs = 2'000'000;
// The most messages one turn of the watcher's loop handles on one connection, so that a
// client that floods the bus cannot keep input and signals waiting.
inline constexpr int kMessagesPerTurn = 64;

enum class BusState { Quiet, Busy, Gone };

class Bus {
 public:
  // The session bus ($DBUS_SESSION_BUS_ADDRESS) or the system bus; nothing when
  // neither answers.
  static std::unique_ptr<Bus> OpenSession();
  static std::unique_ptr<Bus> OpenSystem();
  ~Bus();
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;

  sd_bus* Raw() const { return bus_; }
  int Fd() const;
  short Events() const;
  // When sd-bus must be processed though nothing came (monotonic µs); nothing: never.
  std::optional<std::uint64_t> TimeoutUs() const;
  // Handles what is queued, at most kMessagesPerTurn messages: Busy when more may be
  // waiting (the loop then polls without sleeping), Gone when the connection has gone.
  BusState Process();

  // A method call whose arguments `append` adds; the reply, or nothing when the call
  // failed (no such name, an error reply, the timeout).
  template <typename Append>
  MessageRef Call(const char* destination, const char* path, const char* interface, const char* member,
                  Append append) const {
    MessageRef call = NewCall(destination, path, interface, member);
    MessageRef reply;
    if (call && append(call.Get()) >= 0) sd_bus_call(bus_, call.Get(), kCallTimeoutUs, nullptr, reply.Out());
    return reply;
  }
  // The same call sent without waiting: `answered` runs with its reply (or error) from
  // Process. Dropping the slot forgets the call. Nothing when it could not be sent.
  template <typename Append>
  SlotRef CallAsync(const char* destination, const char* path, const char* interface, const char* member,
                    Append append, sd_bus_message_handler_t answered, void* userdata) const {
    MessageRef call = NewCall(destination, path, interface, member);
    SlotRef slot;
    if (!call || append(call.Get()) < 0 ||
        sd_bus_call_async(bus_, slot.Out(), call.Get(), answered, userdata, kCallTimeoutUs) < 0)
      slot.Reset();
    return slot;
  }

 private:
  explicit Bus(sd_bus* bus) : bus_(bus) {}
  // Never starts a service that is not running.
  MessageRef NewCall(const char* destination, const char* path, const char* interface, const char* member) const;
  sd_bus* bus_;
};

}  // namespace sq::idle
