// The pointer's place across the saver's surfaces: entering is no move, a motion event
// to the same pixel is no move (a surface mapped under a still pointer), a move is one
// of the output's own pixels at any scale, places are whole pixels of the scene across
// outputs of other scales, and a release counts inside the surface only.
#include "platform/wayland/PointerPlace.h"

#include <gtest/gtest.h>

#include <limits>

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
  EXPECT_EQ(place.RelativeTo(0, 0, 1.0).x, -1);
}

TEST(PointerPlace, PlacesAreInTheLayoutAcrossOutputs) {
  PointerPlace place;
  place.Entered(kRight, 10.0, 20.0);
  // Relative to the scene on the left output, and to the right one's own corner.
  EXPECT_EQ(place.RelativeTo(kLeft.x, kLeft.y, 1.0).x, 1034);
  EXPECT_EQ(place.RelativeTo(kLeft.x, kLeft.y, 1.0).y, 20);
  EXPECT_EQ(place.RelativeTo(kRight.x, kRight.y, 1.0).x, 10);
  // Entering another surface at the same layout pixel is still no move.
  place.Entered(kLeft, 1034.0, 20.0);
  EXPECT_FALSE(place.Moved(1034.0, 20.0));
}

TEST(PointerPlace, MovesAreCountedInTheOutputsOwnPixels) {
  // (surface units moved by, pixels per unit, whether that reaches another pixel)
  const struct {
    double by, pixelsPerUnit;
    bool moved;
  } cases[] = {{0.5, 1.0, false}, {1.0, 1.0, true},  {0.25, 2.0, false}, {0.5, 2.0, true},
               {0.5, 1.5, false}, {0.75, 1.5, true}, {0.3, 8.0, true}};
  for (const auto& c : cases) {
    PointerPlace place;
    place.Entered({0, 0, 800, 600, c.pixelsPerUnit}, 100.0, 50.0);
    EXPECT_EQ(place.Moved(100.0 + c.by, 50.0), c.moved) << c.by << " units at " << c.pixelsPerUnit;
  }
}

TEST(PointerPlace, ScenePixelsFromAnOutputOfAnotherScale) {
  // The scene at scale 2 (1600x1200 pixels) left of a cover at scale 1 (640x480).
  constexpr SurfaceBox kScene{0, 0, 800, 600, 2.0};
  constexpr SurfaceBox kCover{800, 0, 640, 480, 1.0};
  PointerPlace place;
  place.Entered(kScene, 100.25, 30.5);
  EXPECT_EQ(place.RelativeTo(kScene.x, kScene.y, kScene.pixelsPerUnit).x, 200);
  EXPECT_EQ(place.RelativeTo(kScene.x, kScene.y, kScene.pixelsPerUnit).y, 61);
  place.Entered(kCover, 10.0, 20.0);
  EXPECT_EQ(place.RelativeTo(kScene.x, kScene.y, kScene.pixelsPerUnit).x, 1620);
  EXPECT_EQ(place.RelativeTo(kScene.x, kScene.y, kScene.pixelsPerUnit).y, 40);
  // At 150%, on the scene itself.
  place.Entered({0, 0, 1280, 720, 1.5}, 10.5, 719.9);
  EXPECT_EQ(place.RelativeTo(0, 0, 1.5).x, 15);
  EXPECT_EQ(place.RelativeTo(0, 0, 1.5).y, 1079);
  // Far beyond any surface, the place is held to what a pixel can say.
  place.Entered({0, 0, 1, 1, 8.0}, 1e12, -1e12);
  EXPECT_EQ(place.RelativeTo(0, 0, 8.0).x, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(place.RelativeTo(0, 0, 8.0).y, std::numeric_limits<std::int32_t>::min());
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
