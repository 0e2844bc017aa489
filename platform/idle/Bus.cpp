// sd-bus behind Bus.
#include "platform/idle/Bus.h"

#include <poll.h>

namespace sq::idle {

// Wraps an sd-bus connection for a poll loop: the loop waits on Fd, Events and TimeoutUs, then
// calls Process to handle what came. A Bus owns its connection from opening to destruction.
std::unique_ptr<Bus> Bus::OpenSession() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return nullptr;
  return std::unique_ptr<Bus>(new Bus(bus));
}

std::unique_ptr<Bus> Bus::OpenSystem() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_system(&bus) < 0) return nullptr;
  return std::unique_ptr<Bus>(new Bus(bus));
}

Bus::~Bus() { sd_bus_flush_close_unref(bus_); }

int Bus::Fd() const { return sd_bus_get_fd(bus_); }

short Bus::Events() const {
  const int events = sd_bus_get_events(bus_);
  // An error or an empty set falls back to POLLIN, so the loop still wakes for incoming data.
  return events > 0 ? static_cast<short>(events) : static_cast<short>(POLLIN);
}

std::optional<std::uint64_t> Bus::TimeoutUs() const {
  std::uint64_t at = 0;
  // sd-bus reports "no timeout" as UINT64_MAX; otherwise the value is a point in time, not a span.
  if (sd_bus_get_timeout(bus_, &at) < 0 || at == UINT64_MAX) return std::nullopt;
  return at;
}

BusState Bus::Process() {
  for (int handled = 0; handled < kMessagesPerTurn; ++handled) {
    const int processed = sd_bus_process(bus_, nullptr);
    if (processed < 0) return BusState::Gone;
    // Zero means nothing was left to do, which also happens on a closed connection, hence the
    // second question.
    if (processed == 0) return sd_bus_is_open(bus_) > 0 ? BusState::Quiet : BusState::Gone;
  }
  return BusState::Busy;
}

MessageRef Bus::NewCall(const char* destination, const char* path, const char* interface, const char* member) const {
  MessageRef call;
  // The empty handle makes Call and CallAsync skip the append and the sending.
  if (sd_bus_message_new_method_call(bus_, call.Out(), destination, path, interface, member) < 0) return {};
  sd_bus_message_set_auto_start(call.Get(), 0);
  return call;
}

}  // namespace sq::idle
