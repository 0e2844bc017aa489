// Where the pointer is in the compositor's layout, as the saver learns it: each pointer
// event gives a place on the surface the pointer is over, and the saver knows where
// each of its surfaces lies. Entering a surface is no move; nor is a motion event to
// the pixel the pointer was already on (a surface mapped under a still pointer).
#pragma once

#include <cstdint>

#include "saver/SaverHost.h"

namespace sq::wayland {

// A surface's place in the layout.
struct SurfaceBox {
  std::int32_t x = 0, y = 0;
  std::int32_t width = 0, height = 0;
};

class PointerPlace {
 public:
  // The pointer entered `over` at (x, y) in its coordinates.
  void Entered(const SurfaceBox& over, double x, double y);
  // It moved to (x, y) on the surface last entered: true when it reached another pixel.
  bool Moved(double x, double y);
  // Its place relative to the layout point (x, y): on a surface whose corner that is.
  Point RelativeTo(std::int32_t x, std::int32_t y) const { return {x_ - x, y_ - y}; }
  // Whether it is inside the surface last entered.
  bool InsideSurface() const;

 private:
  SurfaceBox over_;
  std::int32_t x_ = 0, y_ = 0;
};

}  // namespace sq::wayland
