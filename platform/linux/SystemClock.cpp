// Tick counter, local seconds and time of day from clock_gettime and localtime_r.
#include "platform/linux/SystemClock.h"

#include <ctime>

namespace sq::linux {

std::uint32_t SystemClock::TickCount() {
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  // Unsigned arithmetic: the count wraps instead of overflowing.
  return static_cast<std::uint32_t>(now.tv_sec) * 1000u + static_cast<std::uint32_t>(now.tv_nsec / 1000000);
}

std::int32_t SystemClock::LocalSecond() {
  // The conversion reads the time zone's rules, and a frame asks each time: within one
  // second of UTC the answer stays, since a zone's offset changes only on a second.
  const std::time_t now = std::time(nullptr);
  if (now != convertedAt_) {
    std::tm local{};
    localSecond_ = localtime_r(&now, &local) == nullptr ? 0 : local.tm_sec % 60;  // a leap second (60) reads as 0
    convertedAt_ = now;
  }
  return localSecond_;
}

std::uint32_t SystemClock::MillisecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const auto secondsToday = static_cast<std::uint32_t>(((now.tv_sec % 86400) + 86400) % 86400);
  return secondsToday * 1000u + static_cast<std::uint32_t>(now.tv_nsec / 1000000);
}

}  // namespace sq::linux
