// The system's clock as the scene reads it on Linux.
#pragma once

#include <cstdint>
#include <ctime>

#include "scene/Clock.h"

namespace sq::linux {

class SystemClock : public Clock {
 public:
  // Milliseconds since boot (CLOCK_BOOTTIME: it keeps counting through a suspend, as the
  // tick counter the scene was designed for does), wrapping at 2^32.
  std::uint32_t TickCount() override;
  // The seconds field of the local time of day.
  std::int32_t LocalSecond() override;
  // Milliseconds since midnight, UTC.
  std::uint32_t MillisecondsSinceMidnight() override;

 private:
  std::time_t convertedAt_ = -1;
  std::int32_t localSecond_ = 0;
};

}  // namespace sq::linux
