// Whole and fractional scales, and the buffer size they give.
#include "platform/wayland/PixelScale.h"

#include <algorithm>
#include <limits>

namespace sq::wayland {

namespace {

std::int32_t Side(std::int32_t units, std::int32_t per120) {
  if (units < 1) return units;
  // In 64 bits, then held to what an int32 side can say (ShmBuffer refuses it later).
  const std::int64_t pixels = (static_cast<std::int64_t>(units) * per120 + 60) / 120;
  return static_cast<std::int32_t>(std::min<std::int64_t>(pixels, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

PixelScale PixelScale::Whole(std::int32_t scale) {
  return {scale >= 1 && scale <= kMaxScale ? scale * 120 : 120, false};
}

PixelScale PixelScale::Fraction(std::uint32_t per120) {
  return {per120 >= 1 && per120 <= kMaxScale * 120 ? static_cast<std::int32_t>(per120) : 120, true};
}

PixelSize PixelScale::BufferSize(PixelSize units) const {
  return {Side(units.width, per120_), Side(units.height, per120_)};
}

}  // namespace sq::wayland
