// The scene's number rules, identical in every build: tick products that wrap, integer
// division toward zero (C++'s own), rounding ties to even, and sine and cosine in x87 extended
// precision straight from the FPU (library sinl differs between C runtimes).
#pragma once

#include <cstdint>

namespace sq {

using Extended = long double;
static_assert(sizeof(Extended) >= 10, "the scene needs x87 extended precision");

inline constexpr Extended kPi = 3.14159265358979323846264338327950288L;
inline constexpr Extended kOneOver1800 = 1.0L / 1800.0L;

// P(s): the low 32 bits of tick * speed, read as signed.
constexpr std::int32_t TickProduct(std::uint32_t tick, std::int32_t speed) {
  return static_cast<std::int32_t>(tick * static_cast<std::uint32_t>(speed));
}

#if defined(__i386__) || defined(__x86_64__)
inline Extended FSin(Extended x) {
  asm("fsin" : "+t"(x));
  return x;
}
inline Extended FCos(Extended x) {
  asm("fcos" : "+t"(x));
  return x;
}
// Nearest whole value, ties to even (the FPU's default rounding).
inline Extended RoundEven(Extended x) {
  asm("frndint" : "+t"(x));
  return x;
}
// Nearest 64-bit integer, ties to even, in one FPU store (a cast would switch the
// FPU to truncation and back); INT64_MIN, the FPU's "integer indefinite", when v is
// NaN or lies beyond the 64-bit range.
inline std::int64_t RoundToInt64(Extended x) {
  std::int64_t r;
  asm("fistpll %0" : "=m"(r) : "t"(x) : "st");
  return r;
}
#else
#error "Starquill's scene arithmetic needs an x87 FPU (x86 or x86-64)"
#endif

// The nearest int32, ties to even, for values known to fit in 32 bits.
inline std::int32_t RoundToInt32(Extended v) { return static_cast<std::int32_t>(RoundEven(v)); }

// The same for values that may not fit: false when the rounded value lies outside int32.
inline bool TryRoundToInt32(Extended v, std::int32_t& out) {
  Extended r = RoundEven(v);
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) return false;  // also NaN
  out = static_cast<std::int32_t>(r);
  return true;
}

// Puts the FPU in 64-bit precision, round to nearest. Some systems start a process
// with 53-bit precision; the scene must not depend on that.
inline void UseExtendedPrecision() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  cw = static_cast<std::uint16_t>((cw & ~0x0F00u) | 0x0300u);
  asm volatile("fldcw %0" : : "m"(cw));
}

}  // namespace sq
