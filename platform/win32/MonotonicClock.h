// Microseconds from the performance counter, for frame pacing and run times; unlike
// GetTickCount it resolves far below the 10 ms frame interval.
#pragma once

#include <windows.h>

#include <cstdint>

namespace sq::win32 {

inline std::int64_t NowMicroseconds() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart / frequency * 1000000 + now.QuadPart % frequency * 1000000 / frequency;
}

}  // namespace sq::win32
