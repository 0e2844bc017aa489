// The one pseudo-random generator of a saver window: seeded once, then Random(n).
#pragma once

#include <cstdint>

namespace sq {

class RandomGenerator {
 public:
  void Seed(std::uint32_t seed) { state_ = seed; }

  // A uniform whole number in 0..n-1; 0 when n is 0 or less.
  std::int32_t Random(std::int32_t n) {
    // 32-bit linear congruential step; the high bits of state * n pick the result.
    state_ = state_ * 1664525u + 1013904223u;
    if (n <= 0) return 0;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(state_) * static_cast<std::uint32_t>(n)) >> 32);
  }

  std::uint32_t State() const { return state_; }

 private:
  std::uint32_t state_ = 0;
};

}  // namespace sq
