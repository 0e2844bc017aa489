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
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  return local.tm_sec % 60;  // a leap second (60) reads as 0
}

std::uint32_t SystemClock::MillisecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const auto secondsToday = static_cast<std::uint32_t>(((now.tv_sec % 86400) + 86400) % 86400);
  return secondsToday * 1000u + static_cast<std::uint32_t>(now.tv_nsec / 1000000);
}

}  // namespace sq::linux
