// Time as the scene sees it. The real clock wraps the platform; tests and the offline
// renderer use a fixed or stepped one.
#pragma once

#include <cstdint>

namespace sq {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the system started, wrapping at 2^32.
  virtual std::uint32_t TickCount() = 0;
  // The seconds field (0..59) of the local time of day.
  virtual std::int32_t LocalSecond() = 0;
  // Milliseconds since midnight, UTC: the random generator's seed.
  virtual std::uint32_t MillisecondsSinceMidnight() = 0;
};

// A clock that stands still until told to move.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::uint32_t tick = 0, std::int32_t second = 0, std::uint32_t midnightMs = 0)
      : tick_(tick), second_(second), midnightMs_(midnightMs) {}
  std::uint32_t TickCount() override { return tick_; }
  std::int32_t LocalSecond() override { return second_; }
  std::uint32_t MillisecondsSinceMidnight() override { return midnightMs_; }

  void SetTick(std::uint32_t tick) { tick_ = tick; }
  void Advance(std::uint32_t ms) { tick_ += ms; }

 private:
  std::uint32_t tick_;
  std::int32_t second_;
  std::uint32_t midnightMs_;
};

}  // namespace sq
