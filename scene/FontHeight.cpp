// GDI's rounding for the text's pixel height.
#include "scene/FontHeight.h"

#include <cstdlib>

namespace sq {

std::int32_t RoundedMulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  std::int64_t product = std::int64_t{a} * b;
  std::int64_t divisor = c;
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  // Half the divisor away from zero, then a quotient that truncates toward zero.
  const std::int64_t half = divisor / 2;
  const std::int64_t result = (product >= 0 ? product + half : product - half) / divisor;
  if (result > INT32_MAX || result < -INT32_MAX) return -1;
  return static_cast<std::int32_t>(result);
}

std::int32_t FontHeightFor(std::int32_t points, std::int32_t pixelsPerInch) {
  const std::int32_t scaled = RoundedMulDiv(points, pixelsPerInch, 72);
  // -INT32_MAX is the most negative value MulDiv gives, so the negation cannot wrap.
  return scaled == 0 ? -1 : -scaled;
}

}  // namespace sq
