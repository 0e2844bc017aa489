// A D-Bus connection through sd-bus: plain C, no threads and no loop of its own, its
// descriptor, events and timeout polled in the watcher's loop beside the compositor's
// or the X server's. Sync calls here carry a short timeout and never start a service.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace sq::idle {

inline constexpr std::uint64_t kCallTimeoutUs = 2'000'000;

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
  // Handles everything queued. False: the connection has gone.
  bool Process();

  // A method call with `types` and its arguments appended by `append`; the reply, or
  // null when the call failed (no such name, an error reply, the timeout).
  template <typename Append>
  sd_bus_message* Call(const char* destination, const char* path, const char* interface, const char* member,
                       Append append) const {
    sd_bus_message* call = nullptr;
    if (sd_bus_message_new_method_call(bus_, &call, destination, path, interface, member) < 0) return nullptr;
    sd_bus_message_set_auto_start(call, 0);
    sd_bus_message* reply = nullptr;
    if (append(call) >= 0) sd_bus_call(bus_, call, kCallTimeoutUs, nullptr, &reply);
    sd_bus_message_unref(call);
    return reply;
  }

 private:
  explicit Bus(sd_bus* bus) : bus_(bus) {}
  sd_bus* bus_;
};

}  // namespace sq::idle
