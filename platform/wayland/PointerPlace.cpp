// Surface coordinates to whole layout pixels.
#include "platform/wayland/PointerPlace.h"

#include <cmath>

namespace sq::wayland {

namespace {

std::int32_t Pixel(std::int32_t origin, double at) { return origin + static_cast<std::int32_t>(std::floor(at)); }

}  // namespace

void PointerPlace::Entered(const SurfaceBox& over, double x, double y) {
  over_ = over;
  x_ = Pixel(over.x, x);
  y_ = Pixel(over.y, y);
}

bool PointerPlace::Moved(double x, double y) {
  const std::int32_t movedX = Pixel(over_.x, x), movedY = Pixel(over_.y, y);
  if (movedX == x_ && movedY == y_) return false;
  x_ = movedX;
  y_ = movedY;
  return true;
}

bool PointerPlace::InsideSurface() const {
  const std::int32_t x = x_ - over_.x, y = y_ - over_.y;
  return x >= 0 && y >= 0 && x < over_.width && y < over_.height;
}

}  // namespace sq::wayland
