// The pointer's place across the saver's surfaces: entering is no move, a motion event
// to the same pixel is no move (a surface mapped under a still pointer), places are
// whole layout pixels on every output, and a release counts inside the surface only.
#include "platform/wayland/PointerPlace.h"

#include <gtest/gtest.h>

namespace sq::wayland {
namespace {

constexpr SurfaceBox kLeft{0, 0, 1024, 768};
constexpr SurfaceBox kRight{1024, 0, 800, 600};

TEST(PointerPlace, MovesAreOnlyThoseToAnotherPixel) {
  PointerPlace place;
  place.Entered(kLeft, 100.5, 200.25);
  EXPECT_FALSE(place.Moved(100.5, 200.25)) << "to where it entered";
  EXPECT_FALSE(place.Moved(100.9, 200.75)) << "within the same pixel";
  EXPECT_TRUE(place.Moved(101.0, 200.75));
  EXPECT_FALSE(place.Moved(101.0, 200.0)) << "back to the pixel it is on";
  EXPECT_TRUE(place.Moved(-0.5, 3.0)) << "left of the surface, as while a button is held";
  EXPECT_EQ(place.RelativeTo(0, 0).x, -1);
}

TEST(PointerPlace, PlacesAreInTheLayoutAcrossOutputs) {
  PointerPlace place;
  place.Entered(kRight, 10.0, 20.0);
  // Relative to the scene on the left output, and to the right one's own corner.
  EXPECT_EQ(place.RelativeTo(kLeft.x, kLeft.y).x, 1034);
  EXPECT_EQ(place.RelativeTo(kLeft.x, kLeft.y).y, 20);
  EXPECT_EQ(place.RelativeTo(kRight.x, kRight.y).x, 10);
  // Entering another surface at the same layout pixel is still no move.
  place.Entered(kLeft, 1034.0, 20.0);
  EXPECT_FALSE(place.Moved(1034.0, 20.0));
}

TEST(PointerPlace, InsideTheSurfaceLastEntered) {
  const struct {
    double x, y;
    bool inside;
  } cases[] = {{0, 0, true}, {799.9, 599.9, true}, {800, 10, false}, {10, 600, false}, {-0.1, 10, false}, {10, -3, false}};
  for (const auto& c : cases) {
    PointerPlace place;
    place.Entered(kRight, 5, 5);
    place.Moved(c.x, c.y);
    EXPECT_EQ(place.InsideSurface(), c.inside) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace sq::wayland
