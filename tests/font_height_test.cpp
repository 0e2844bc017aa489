// The text height rule both builds share: GDI's MulDiv rounding and the meaning of a
// negative or zero size.
#include <gtest/gtest.h>

#include <climits>

#include "scene/FontHeight.h"

namespace sq {
namespace {

// Halves go away from zero by the sign of the whole quotient: 3 * 108 / 72 is 4.5 and gives 5, and
// one or three negative arguments give -5.
TEST(RoundedMulDiv, RoundsHalvesAwayFromZeroAndFailsAsGdiDoes) {
  const struct {
    // An expected -1 marks failure here: a zero divisor, or a result out of range. INT32_MIN / 1
    // fails too, while -INT32_MAX passes.
    std::int32_t a, b, c, expected;
  } cases[] = {
      {3, 108, 72, 5},    {-3, 108, 72, -5},  {3, -108, 72, -5},  {3, 108, -72, -5},
      {-3, -108, -72, -5}, {1, 108, 72, 2},    {5, 108, 72, 8},    {4, 96, 72, 5},
      {2, 96, 72, 3},     {-8, 96, 72, -11},  {7, 1, 2, 4},       {7, 1, 3, 2},
      {0, 96, 72, 0},     {1, 1, 0, -1},      {INT32_MAX, 96, 72, -1},
      {INT32_MIN, 1, 1, -1}, {INT32_MAX, 1, 1, INT32_MAX}, {-INT32_MAX, 1, 1, -INT32_MAX},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundedMulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

// -8 at 96 gives 10.67, so 11. Size 0 gives -1, not 0. A failed MulDiv's -1 is negated like any
// result, hence 1 for INT32_MAX.
TEST(FontHeightFor, EmHeightForPositiveSizesCellHeightForNegativeOnes) {
  const struct {
    std::int32_t points, ppi, height;
  } cases[] = {
      {24, 96, -32}, {12, 96, -16}, {4, 96, -5},  {2, 96, -3},  {1, 96, -1},
      {3, 108, -5},  {1, 108, -2},  {5, 108, -8}, {24, 120, -40},
      {-8, 96, 11},  {-3, 108, 5},  {-24, 96, 32},
      {0, 96, -1},   {0, 108, -1},  {INT32_MAX, 96, 1},  // GDI's MulDiv overflows to -1
  };
  for (const auto& c : cases) EXPECT_EQ(FontHeightFor(c.points, c.ppi), c.height) << c.points << " pt at " << c.ppi;
}

}  // namespace
}  // namespace sq
