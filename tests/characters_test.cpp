// The character pass: slot placement, choice and order, directions, source cells and
// the destination square.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <vector>

#include "assets/SpriteSheets.h"
#include "scene/Camera.h"
#include "scene/Characters.h"

namespace sq {
namespace {

// The clock stands at 5000 ms unless a test moves it, which fixes the turning angles that the
// cases expect.
struct CharactersTest : ::testing::Test {
  Scene scene;
  TSQOption option;
  FixedClock clock{5000};

  // Runs the steps in the order a frame needs: the camera comes before the slots, because each
  // slot also holds view coordinates that depend on the camera's angles.
  void Place(std::int32_t width) {
    scene.viewScale = ViewScaleFor(width);
    UpdateCamera(scene, option, clock);
    PlaceCharacters(scene, option, clock);
  }
  // Gives slot 0 a view position directly, bypassing orbit and camera, so that a case can choose
  // the exact divisor viewZ + 1. A later Place would overwrite it.
  void SetSlot(float viewX, float viewZ) { scene.characters[0] = CharacterPosition{0, 0, 0, viewX, 0, viewZ}; }
};

// With radius 0 the orbit angle has no effect, so both slots sit at the origin, 1250 ahead. The
// square's side is 2 * halfSize - 1, which is odd and so has a middle pixel: at width 800 Mirel's
// half size of 80 gives 159, at 1024 a half size of 102 gives 203.
TEST_F(CharactersTest, RadiusZeroPutsBothAtTheCentreScaledByWidth) {
  option.MirelRadius = 0;
  option.IsMirelRot = true;
  option.MirelRotSpd = 5;
  const struct {
    std::int32_t width;
    std::int32_t mirelSide, toviSide;
  } cases[] = {{1024, 203, 163}, {800, 159, 127}};
  for (const auto& c : cases) {
    Place(c.width);
    for (const CharacterPosition& slot : scene.characters) EXPECT_EQ(slot.viewZ, 1250.0f);
    const CharDraw mirel = PlanChar(scene, kMirel, 0, c.width, 600);
    const CharDraw tovi = PlanChar(scene, kTovi, 1, c.width, 600);
    ASSERT_TRUE(mirel.visible && tovi.visible);
    EXPECT_EQ(mirel.destination.right - mirel.destination.left, c.mirelSide);
    EXPECT_EQ(tovi.destination.bottom - tovi.destination.top, c.toviSide);
    // At width 800 the left edge is 400 - 80 + 1 = 321, and 321 + 79 leads back to the centre
    // column 400.
    EXPECT_EQ(mirel.destination.left + mirel.halfSize - 1, c.width / 2);  // centred on the pixel
    EXPECT_EQ(mirel.destination.top + mirel.halfSize - 1, 300);
    CharCall calls[2];
    ASSERT_EQ(CharacterCalls(scene, 2, calls), 2);
    EXPECT_EQ(calls[0].spriteSet, kTovi);  // equal depth: Mirel ends on top
    EXPECT_EQ(calls[1].spriteSet, kMirel);
  }
}

// FlyingChars 0 means Mirel alone, 1 Tovi alone and 2 both; 3 and -1 give no calls. The returned
// count tells how many entries of calls are valid, so entries past it must not be read.
TEST_F(CharactersTest, FlyingCharsChoosesWhoFliesAndTheOrderIsFarToNear) {
  option.MirelRadius = 500;
  Place(800);
  CharCall calls[2];
  ASSERT_EQ(CharacterCalls(scene, 0, calls), 1);
  EXPECT_EQ(calls[0].spriteSet, kMirel);
  EXPECT_EQ(calls[0].index, 0);
  ASSERT_EQ(CharacterCalls(scene, 1, calls), 1);
  EXPECT_EQ(calls[0].spriteSet, kTovi);
  EXPECT_EQ(calls[0].index, 0);  // a single character always takes slot 0
  EXPECT_EQ(CharacterCalls(scene, 3, calls), 0);
  EXPECT_EQ(CharacterCalls(scene, -1, calls), 0);

  // With both flying, Mirel holds slot 0 and Tovi slot 1. The larger viewZ goes first so that the
  // nearer figure is painted over the farther one.
  scene.characters[0].viewZ = 2000;  // Mirel's slot farther away: drawn first
  scene.characters[1].viewZ = 500;
  ASSERT_EQ(CharacterCalls(scene, 2, calls), 2);
  EXPECT_EQ(calls[0].spriteSet, kMirel);
  EXPECT_EQ(calls[1].spriteSet, kTovi);
  EXPECT_EQ(calls[1].index, 1);
}

// A fixed orbit uses MirelRotSpd * 90, here 900 tenths or a quarter turn, which puts slot 0 at x =
// 500. Slot 1 adds 1800. orbitAngle ends up holding the second slot's angle, 900 + 1800 = 2700,
// not the first one's.
TEST_F(CharactersTest, FixedOrbitAngleSlotsLieHalfATurnApart) {
  option.IsMirelRot = false;
  option.MirelRotSpd = 10;
  option.MirelRadius = 500;
  Place(800);
  EXPECT_EQ(scene.characters[0].x, 500);
  EXPECT_EQ(scene.characters[0].z, 0);
  EXPECT_EQ(scene.characters[1].x, -500);
  EXPECT_EQ(scene.characters[1].z, 0);
  EXPECT_EQ(scene.characters[1].y, 0);
  EXPECT_EQ(scene.orbitAngle, 2700);

  option.IsMirelRot = true;
  option.MirelRotSpd = 5;  // P = 25000 at tick 5000: 1250 tenths of a degree
  Place(800);
  EXPECT_EQ(scene.orbitAngle, 1250 + 1800);
}

// Mirel's directions are 450 tenths wide and Tovi's 900, with a boundary angle going to the
// direction farther from 0: 225 gives Mirel 1 and -225 gives 7. Mirel's directions 5 to 8 reuse
// cell 8 - direction, mirrored by a source whose left exceeds its right; direction 6 takes cell 2
// as 192 to 128. Tovi has a cell for each of her four directions and needs no mirroring.
TEST_F(CharactersTest, DirectionsAndSourceCellsFollowTheCameraAngle) {
  const struct {
    std::int32_t angle;
    std::int32_t mirel, tovi;
    PixelRect mirelSource, toviSource;
  } cases[] = {
      {0, 0, 0, {0, 0, 64, 64}, {0, 0, 80, 80}},
      {-100, 8, 0, {64, 0, 0, 64}, {0, 0, 80, 80}},          // cell 0 mirrored
      {3500, 0, 0, {0, 0, 64, 64}, {0, 0, 80, 80}},
      {2700, 6, 3, {192, 0, 128, 64}, {240, 0, 320, 80}},    // cell 2 mirrored
      {225, 1, 0, {64, 0, 128, 64}, {0, 0, 80, 80}},
      {-225, 7, 0, {128, 0, 64, 64}, {0, 0, 80, 80}},
      {450, 1, 1, {64, 0, 128, 64}, {80, 0, 160, 80}},
      {-450, 7, 3, {128, 0, 64, 64}, {240, 0, 320, 80}},
      {1800, 4, 2, {256, 0, 320, 64}, {160, 0, 240, 80}},
      {2250, 5, 3, {256, 0, 192, 64}, {240, 0, 320, 80}},    // cell 3 mirrored
      {std::numeric_limits<std::int32_t>::min(), 6, 3, {192, 0, 128, 64}, {240, 0, 320, 80}},
      {std::numeric_limits<std::int32_t>::max(), 2, 1, {128, 0, 192, 64}, {80, 0, 160, 80}},
  };
  scene.viewScale = 1.0f;
  // Any visible position would do here, since the direction and source cell depend on cameraAngle
  // alone.
  SetSlot(0, 1250);
  for (const auto& c : cases) {
    scene.cameraAngle = c.angle;
    EXPECT_EQ(CharDirection(kMirel, c.angle), c.mirel) << c.angle;
    EXPECT_EQ(CharDirection(kTovi, c.angle), c.tovi) << c.angle;
    const CharDraw mirel = PlanChar(scene, kMirel, 0, 800, 600);
    const CharDraw tovi = PlanChar(scene, kTovi, 0, 800, 600);
    EXPECT_EQ(mirel.source.left, c.mirelSource.left) << c.angle;
    EXPECT_EQ(mirel.source.right, c.mirelSource.right) << c.angle;
    EXPECT_EQ(tovi.source.left, c.toviSource.left) << c.angle;
    EXPECT_EQ(tovi.source.right, c.toviSource.right) << c.angle;
    EXPECT_EQ(mirel.source.bottom, 64);
    EXPECT_EQ(tovi.source.bottom, 80);
  }
}

// Both edge tests let a square that just touches the picture through. For viewX 1048, sx = 924 and
// left = 924 - 124 = 800, which equals W. For -1050, sx = -125, left = -249 and right = -249 + 249
// = 0.
TEST_F(CharactersTest, HorizontalTestAtTheEdgesAndNoVerticalTest) {
  // viewZ 799: divisor 800, so sx = 400 + RoundToInt32(viewX / 2) and Mirel's HalfSize is 125.
  scene.viewScale = 1.0f;
  const struct {
    float viewX;
    bool visible;
  } cases[] = {
      {1048, true},    // left edge exactly on W: still copied
      {1050, false},   // left edge beyond W
      {-1050, true},   // right edge exactly 0
      {-1052, false},  // right edge -1: skipped
  };
  for (const auto& c : cases) {
    SetSlot(c.viewX, 799);
    const CharDraw plan = PlanChar(scene, kMirel, 0, 800, 600);
    EXPECT_EQ(plan.halfSize, 125);
    EXPECT_EQ(plan.visible, c.visible) << c.viewX;
  }
  // This viewY puts the square about 500000 pixels down, yet the plan stays visible, so the
  // drawing code has to clip vertically by itself.
  scene.characters[0] = CharacterPosition{0, 0, 0, 0, 1e6f, 799};  // far below the picture
  EXPECT_TRUE(PlanChar(scene, kMirel, 0, 800, 600).visible);
}

// A plan needs viewZ above 0 and a half size of at least 1. At viewZ 1e-30 the divisor is
// practically 1, so the size grows large but stays finite.
TEST_F(CharactersTest, NothingIsDrawnBehindTheCameraOrBelowOnePixel) {
  scene.viewScale = 1.0f;
  for (float viewZ : {0.0f, -5.0f}) {
    SetSlot(0, viewZ);
    EXPECT_FALSE(PlanChar(scene, kMirel, 0, 800, 600).visible);
  }
  SetSlot(0, 1e9f);  // HalfSize rounds to 0
  EXPECT_FALSE(PlanChar(scene, kTovi, 0, 800, 600).visible);
  SetSlot(0, 1e-30f);  // just in front: larger than the picture, still drawn
  const CharDraw huge = PlanChar(scene, kMirel, 0, 800, 600);
  EXPECT_TRUE(huge.visible);
  EXPECT_LT(huge.destination.left, 0);
  EXPECT_GT(huge.destination.right, 800);
}

TEST_F(CharactersTest, ThePassDrawsMirelOverToviInsideHerSquareOnly) {
  option.MirelRadius = 0;
  option.FlyingChars = 2;
  scene.viewScale = ViewScaleFor(800);
  std::vector<std::uint32_t> pixels(800 * 600, 0x000080);
  Surface surface{pixels.data(), 800, 600, 800};
  DrawnShapes drawn;
  drawn.Resize(800, 600);
  UpdateCamera(scene, option, clock);
  // No slot is placed beforehand: the pass receives the options and the clock and does that
  // itself. It does need viewScale and the camera to be current.
  DrawCharacters(scene, option, clock, MirelSprites(), ToviSprites(), surface, drawn);
  // Mirel's 159-pixel square lies over Tovi's 127-pixel one, both centred on (400, 300).
  PixelRect changed{800, 600, -1, -1};
  for (std::int32_t y = 0; y < 600; ++y)
    for (std::int32_t x = 0; x < 800; ++x)
      if (pixels[y * 800 + x] != 0x000080u) {
        changed = PixelRect{std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x + 1),
                            std::max(changed.bottom, y + 1)};
      }
  EXPECT_GE(changed.left, 400 - 79);
  EXPECT_LE(changed.right, 400 + 80);
  // Strictly less than the full side, because the transparent margin of the sprite must leave the
  // background untouched.
  EXPECT_LT(changed.right - changed.left, 159);
  EXPECT_GT(changed.right - changed.left, 100);  // the figure spans most of her square
  // The record holds every changed pixel, and erasing it leaves only the background.
  const PixelRect recorded = drawn.Bounds();
  EXPECT_LE(recorded.left, changed.left);
  EXPECT_LE(recorded.top, changed.top);
  EXPECT_GE(recorded.right, changed.right);
  EXPECT_GE(recorded.bottom, changed.bottom);
  drawn.Erase(surface, 0x000080);
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == 0x000080u; }));
}

// Combines five radii, five speeds and both orbit modes at the largest tick, where products wrap
// past 32 bits. The only result checked is that a visible plan has a positive half size; an
// invisible plan is accepted too.
TEST_F(CharactersTest, ExtremeSettingsStayDefined) {
  const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(), -1, 0, 3000,
                                   std::numeric_limits<std::int32_t>::max()};
  for (std::int32_t radius : extremes) {
    for (std::int32_t speed : extremes) {
      for (bool turning : {false, true}) {
        option.MirelRadius = radius;
        option.MirelRotSpd = speed;
        option.IsMirelRot = turning;
        option.CameraShake = true;
        option.RotSpeed = speed;
        clock.SetTick(0xFFFFFFFFu);
        Place(3840);
        for (std::int32_t set : {kMirel, kTovi}) {
          const CharDraw plan = PlanChar(scene, set, 1, 3840, 2160);
          if (plan.visible) {
            EXPECT_GT(plan.halfSize, 0);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace sq
