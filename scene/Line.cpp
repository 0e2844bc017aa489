// Line rasterisation: an error-term walk over only the visible steps of the major
// axis. The visible span is worked out exactly up front (at no cost when both end
// points lie on the surface), so the inner loop writes pixels without bounds checks
// and a line between far-away points costs no more than the pixels it paints.
#include "scene/Raster.h"

#include <algorithm>

namespace sq {

namespace {

// The minor-axis offset after i major steps, as a magnitude:
// G(i) = floor((2 i |db| + bias) / (2 da)). The bias da - 1 rounds an exact half down
// when the minor coordinate grows, da rounds it up when it shrinks: either way the
// pixel takes the smaller coordinate. Every intermediate fits in 64 bits for 32-bit
// end points (da, |db| < 2^32).
struct MinorOffset {
  std::uint64_t da;    // major steps of the whole line, > 0
  std::uint64_t adb;   // |minor extent|, <= da
  std::uint64_t bias;

  void At(std::uint64_t i, std::uint64_t& g, std::uint64_t& rem) const {
    const std::uint64_t p = i * adb;
    const std::uint64_t n = 2 * (p % da) + bias;  // < 3 da
    g = p / da + n / (2 * da);
    rem = n % (2 * da);
  }

  std::uint64_t G(std::uint64_t i) const {
    std::uint64_t g, rem;
    At(i, g, rem);
    return g;
  }

  // The smallest i in [lo, hi + 1] with G(i) >= k (hi + 1 when there is none). A
  // floating-point estimate lands within a step or two; the exact G settles it.
  std::uint64_t FirstReaching(std::int64_t k, std::uint64_t lo, std::uint64_t hi) const {
    if (k <= 0 || G(lo) >= static_cast<std::uint64_t>(k)) return lo;
    const std::uint64_t uk = static_cast<std::uint64_t>(k);
    if (G(hi) < uk) return hi + 1;
    // Here lo < answer <= hi, and adb > 0 because G grew.
    const long double estimate =
        (2.0L * static_cast<long double>(uk) * da - static_cast<long double>(bias)) / (2.0L * adb);
    std::uint64_t i = hi;
    if (estimate < static_cast<long double>(hi)) {
      i = estimate <= static_cast<long double>(lo + 1) ? lo + 1 : static_cast<std::uint64_t>(estimate);
    }
    while (i > lo + 1 && G(i - 1) >= uk) --i;
    while (G(i) < uk) ++i;
    return i;
  }
};

// The steps [first, last] of a line whose pixels lie on the surface (aSize along the
// stepping axis, bSize across it); false when there are none.
bool VisibleSteps(const MinorOffset& offset, std::int64_t a0, std::int64_t b0, bool aUp, bool bUp, std::int64_t aSize,
                  std::int64_t bSize, std::uint64_t& first, std::uint64_t& last) {
  // Steps whose major coordinate a0 +- i lies on the surface.
  std::int64_t lo = aUp ? -a0 : a0 - (aSize - 1);
  std::int64_t hi = aUp ? aSize - 1 - a0 : a0;
  lo = std::max<std::int64_t>(lo, 0);
  hi = std::min<std::int64_t>(hi, static_cast<std::int64_t>(offset.da) - 1);
  if (lo > hi) return false;

  // Offsets G whose minor coordinate b0 +- G lies on the surface; G never decreases.
  const std::int64_t gLo = bUp ? -b0 : b0 - (bSize - 1);
  const std::int64_t gHi = bUp ? bSize - 1 - b0 : b0;
  if (gHi < 0) return false;
  first = offset.FirstReaching(gLo, static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi));
  if (first > static_cast<std::uint64_t>(hi)) return false;
  const std::uint64_t end = offset.FirstReaching(gHi + 1, first, static_cast<std::uint64_t>(hi));
  if (end == first) return false;
  last = end - 1;
  return true;
}

}  // namespace

LineWalk DrawLine(Surface& surface, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                  std::uint32_t pixel) {
  if (!surface.pixels || surface.width <= 0 || surface.height <= 0) return {};
  const std::int64_t dx = static_cast<std::int64_t>(x1) - x0;
  const std::int64_t dy = static_cast<std::int64_t>(y1) - y0;
  if (dx == 0 && dy == 0) return {};

  // Name the stepping axis a and the other one b.
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t a0 = xMajor ? x0 : y0;
  const std::int64_t b0 = xMajor ? y0 : x0;
  const std::int64_t da = xMajor ? dx : dy;
  const std::int64_t db = xMajor ? dy : dx;
  const bool aUp = da > 0;
  const bool bUp = db >= 0;
  const std::uint64_t steps = static_cast<std::uint64_t>(aUp ? da : -da);

  const MinorOffset offset{steps, static_cast<std::uint64_t>(bUp ? db : -db), bUp ? steps - 1 : steps};
  std::uint64_t first = 0, last = steps - 1;
  // Both end points on the surface (the common streak): every step is visible.
  if (!surface.Contains(x0, y0) || !surface.Contains(x1, y1)) {
    if (!VisibleSteps(offset, a0, b0, aUp, bUp, xMajor ? surface.width : surface.height,
                      xMajor ? surface.height : surface.width, first, last))
      return {};
  }
  std::uint64_t g = 0, rem = offset.bias;  // at step 0, without a division
  if (first > 0) offset.At(first, g, rem);
  const std::int64_t a = aUp ? a0 + static_cast<std::int64_t>(first) : a0 - static_cast<std::int64_t>(first);
  const std::int64_t b = bUp ? b0 + static_cast<std::int64_t>(g) : b0 - static_cast<std::int64_t>(g);
  const std::ptrdiff_t stride = surface.stride;
  LineWalk walk;
  walk.start = xMajor ? b * stride + a : a * stride + b;
  // The visible steps fit in 32 bits: at most the surface's larger side.
  walk.count = static_cast<std::uint32_t>(last - first + 1);
  walk.majorStep = xMajor ? (aUp ? 1 : -1) : (aUp ? stride : -stride);
  walk.minorStep = xMajor ? (bUp ? stride : -stride) : (bUp ? 1 : -1);
  walk.rem = rem;
  walk.twoMajor = 2 * steps;
  walk.twoMinor = 2 * offset.adb;
  PaintWalk(surface, walk, pixel);
  return walk;
}

void PaintWalk(Surface& surface, const LineWalk& walk, std::uint32_t pixel) {
  if (walk.count == 0) return;
  std::uint32_t* p = surface.pixels + walk.start;
  std::uint64_t rem = walk.rem;
  for (std::uint32_t count = walk.count;;) {
    *p = pixel;
    if (--count == 0) break;
    p += walk.majorStep;
    rem += walk.twoMinor;
    if (rem >= walk.twoMajor) {
      rem -= walk.twoMajor;
      p += walk.minorStep;
    }
  }
}

}  // namespace sq
