// The buffer a surface gets at its compositor's scale: whole scales multiply, fractional
// ones round each side half away from zero, and a scale no monitor has counts as 1
// (a compositor's nonsense must not ask for a buffer beyond memory).
#include "platform/wayland/PixelScale.h"

#include <gtest/gtest.h>

#include <limits>

namespace sq::wayland {
namespace {

TEST(PixelScale, BufferSizes) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const struct {
    const char* what;
    PixelScale scale;
    PixelSize units, buffer;
    std::int32_t bufferScale;
    bool viaViewport;
  } cases[] = {
      {"scale 1", PixelScale::Whole(1), {640, 480}, {640, 480}, 1, false},
      {"scale 2", PixelScale::Whole(2), {800, 600}, {1600, 1200}, 2, false},
      {"scale 3, an odd size", PixelScale::Whole(3), {533, 400}, {1599, 1200}, 3, false},
      {"150%", PixelScale::Fraction(180), {1280, 720}, {1920, 1080}, 1, true},
      {"150%, a half pixel rounds up", PixelScale::Fraction(180), {333, 1}, {500, 2}, 1, true},
      {"125%", PixelScale::Fraction(150), {1229, 691}, {1536, 864}, 1, true},
      {"175%", PixelScale::Fraction(210), {1097, 617}, {1920, 1080}, 1, true},
      {"a fraction of exactly 2", PixelScale::Fraction(240), {800, 600}, {1600, 1200}, 1, true},
      {"scale 0", PixelScale::Whole(0), {800, 600}, {800, 600}, 1, false},
      {"a negative scale", PixelScale::Whole(-2), {800, 600}, {800, 600}, 1, false},
      {"scale 9", PixelScale::Whole(9), {800, 600}, {800, 600}, 1, false},
      {"a fraction of 0", PixelScale::Fraction(0), {800, 600}, {800, 600}, 1, true},
      {"a fraction above 8", PixelScale::Fraction(961), {800, 600}, {800, 600}, 1, true},
      {"an empty surface", PixelScale::Whole(2), {0, 0}, {0, 0}, 2, false},
      {"the largest side at scale 8", PixelScale::Whole(8), {kMax, 1}, {kMax, 8}, 8, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.scale.BufferSize(c.units), c.buffer) << c.what;
    EXPECT_EQ(c.scale.BufferScale(), c.bufferScale) << c.what;
    EXPECT_EQ(c.scale.ViaViewport(), c.viaViewport) << c.what;
  }
}

TEST(PixelScale, TheSameNumberTheTwoWaysIsAnotherScale) {
  // A surface moving from the buffer scale to a viewport must commit again.
  EXPECT_NE(PixelScale::Whole(2), PixelScale::Fraction(240));
  EXPECT_EQ(PixelScale::Whole(2).PixelsPerUnit(), PixelScale::Fraction(240).PixelsPerUnit());
  EXPECT_EQ(PixelScale::Whole(1), PixelScale());
}

}  // namespace
}  // namespace sq::wayland
