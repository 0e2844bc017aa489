// Where the pointer is, as the saver learns it: each pointer event gives a place on the
// surface the pointer is over (in its surface units), and the saver knows where each
// of its surfaces lies in the compositor's layout and how many buffer pixels a unit of
// it holds. A move is one to another pixel of the surface the pointer is over, in that
// output's own pixels; entering a surface is no move, nor is a motion event to the
// pixel the pointer was already on (a surface mapped under a still pointer).
#pragma once

#include <cstdint>

#include "saver/SaverHost.h"

namespace sq::wayland {

// A surface's place in the layout (layout units) and its pixels per unit.
struct SurfaceBox {
  std::int32_t x = 0, y = 0;
  std::int32_t width = 0, height = 0;
  double pixelsPerUnit = 1.0;
};

class PointerPlace {
 public:
  // The pointer entered `over` at (x, y) in its coordinates.
  void Entered(const SurfaceBox& over, double x, double y);
  // It moved to (x, y) on the surface last entered: true when it reached another pixel.
  bool Moved(double x, double y);
  // Its place in the pixels of a surface whose corner is the layout point (x, y) and
  // that has `pixelsPerUnit`: on that surface, where it is on it; elsewhere, where it
  // would be were that surface larger.
  Point RelativeTo(std::int32_t x, std::int32_t y, double pixelsPerUnit) const;
  // Whether it is inside the surface last entered.
  bool InsideSurface() const;

 private:
  SurfaceBox over_;
  double x_ = 0, y_ = 0;  // on the surface last entered, in its units
  Point pixel_;           // the pixel of that surface it is on
};

}  // namespace sq::wayland
