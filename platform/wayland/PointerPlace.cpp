// Surface coordinates to whole pixels of a surface.
#include "platform/wayland/PointerPlace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sq::wayland {

namespace {

// Held to the int32 range: a place far off a surface must not overflow the cast.
std::int32_t Pixel(double at) {
  constexpr double kLow = std::numeric_limits<std::int32_t>::min(), kHigh = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::floor(at), kLow, kHigh));
}

}  // namespace

void PointerPlace::Entered(const SurfaceBox& over, double x, double y) {
  over_ = over;
  x_ = x;
  y_ = y;
  pixel_ = {Pixel(x * over.pixelsPerUnit), Pixel(y * over.pixelsPerUnit)};
}

bool PointerPlace::Moved(double x, double y) {
  const Point moved{Pixel(x * over_.pixelsPerUnit), Pixel(y * over_.pixelsPerUnit)};
  x_ = x;
  y_ = y;
  if (moved.x == pixel_.x && moved.y == pixel_.y) return false;
  pixel_ = moved;
  return true;
}

Point PointerPlace::RelativeTo(std::int32_t x, std::int32_t y, double pixelsPerUnit) const {
  // In layout units first: the surface's corner is a whole unit, so on the surface itself
  // this is x_ exactly.
  const double unitsX = (over_.x - static_cast<double>(x)) + x_, unitsY = (over_.y - static_cast<double>(y)) + y_;
  return {Pixel(unitsX * pixelsPerUnit), Pixel(unitsY * pixelsPerUnit)};
}

bool PointerPlace::InsideSurface() const { return x_ >= 0 && y_ >= 0 && x_ < over_.width && y_ < over_.height; }

}  // namespace sq::wayland
