// The clock the frame loops of the Linux shells wait on: CLOCK_MONOTONIC, which no
// change of the system's time moves.
#pragma once

#include <time.h>

#include <cstdint>

namespace sq::linux {

inline std::int64_t MonotonicNowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace sq::linux
