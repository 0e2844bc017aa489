// The text's pixel height from its size in points, one rule for both builds: the
// height GDI's font mapper is given, with GDI's rounding.
#pragma once

#include <cstdint>

namespace sq {

// a * b / c with a 64-bit product, rounded to the nearest whole number, halves away
// from zero, as GDI's MulDiv does; -1 when c is 0 or the result does not fit.
std::int32_t RoundedMulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// The character height for a font of `points` at `pixelsPerInch`, signed as GDI
// takes it: -MulDiv(points, pixelsPerInch, 72). Negative: the em height in pixels (a
// positive size); positive: the height of the whole cell, internal leading included
// (a negative size). A size of 0 would let GDI pick its default size, so it gives the
// smallest em height, one pixel.
std::int32_t FontHeightFor(std::int32_t points, std::int32_t pixelsPerInch);

}  // namespace sq
