// Owning handles for sd-bus's reference-counted objects (messages, slots, tracks): one
// reference each, dropped when the handle goes or is reset, moved but never copied.
// Dropping a slot ends what it stands for: a match, a pending call, an object.
#pragma once

#include <systemd/sd-bus.h>

#include <utility>

namespace sq::idle {

template <typename T, T* (*Unref)(T*)>
class BusRef {
 public:
  BusRef() = default;
  // Takes over the reference the caller holds on `raw`.
  explicit BusRef(T* raw) : raw_(raw) {}
  ~BusRef() { Reset(); }
  BusRef(BusRef&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
  BusRef& operator=(BusRef&& other) noexcept {
    if (this != &other) {
      Reset();
      raw_ = std::exchange(other.raw_, nullptr);
    }
    return *this;
  }
  BusRef(const BusRef&) = delete;
  BusRef& operator=(const BusRef&) = delete;

  T* Get() const { return raw_; }
  explicit operator bool() const { return raw_ != nullptr; }
  void Reset() { raw_ = raw_ != nullptr ? Unref(raw_) : nullptr; }
  // For sd-bus's out-parameters: drops what was held and lends the empty place.
  T** Out() {
    Reset();
    return &raw_;
  }

 private:
  T* raw_ = nullptr;
};

using MessageRef = BusRef<sd_bus_message, sd_bus_message_unref>;
using SlotRef = BusRef<sd_bus_slot, sd_bus_slot_unref>;
using TrackRef = BusRef<sd_bus_track, sd_bus_track_unref>;

}  // namespace sq::idle
