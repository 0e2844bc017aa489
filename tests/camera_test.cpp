// The camera: yaw and bob from the tick counter, the view transform and projection.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/Camera.h"

namespace sq {
namespace {

// gtest builds a new fixture object for each test, so no scene, option or tick carries over. Turn
// leaves viewScale alone, so a test that projects points sets it itself.
struct CameraTest : ::testing::Test {
  Scene scene;
  TSQOption option;
  FixedClock clock;

  // The options and the tick must be in place before UpdateCamera runs, since it derives both the
  // yaw and the bob from them.
  void Turn(std::int32_t rotSpeed, bool isSpeed, bool shake, std::uint32_t tick) {
    option.RotSpeed = rotSpeed;
    option.IsRotSpeed = isSpeed;
    option.CameraShake = shake;
    clock.SetTick(tick);
    UpdateCamera(scene, option, clock);
  }
};

// With isSpeed set, the angle is the signed low 32 bits of tick * rotSpeed, divided by 20 and
// truncated toward zero, in tenths of a degree. At speed 1, ticks from 0x80000000 up therefore
// count as negative: 0xFFFFFFEC is -20 and gives -1. Without isSpeed the tick has no effect on the
// angle.
TEST_F(CameraTest, AngleFromTickProductOrFixedSetting) {
  struct Case {
    std::int32_t rotSpeed;
    bool isSpeed;
    std::uint32_t tick;
    std::int32_t angle;
  } cases[] = {
      {5, true, 1000, 250},                         // 5000 div 20
      {5, true, 0, 0},
      {-20, false, 123456, -1800},                  // fixed: RotSpeed * 90
      {20, false, 123456, 1800},
      {19, true, 0xFFFFFFFFu, 0},                   // P = -19 truncates to 0
      {1, true, 0xFFFFFFEDu, 0},                    // P = -19
      {1, true, 0xFFFFFFECu, -1},                   // P = -20
      {1, true, 0x7FFFFFFFu, 107374182},            // largest P
      {1, true, 0x80000000u, -107374182},           // P wraps to the smallest value
      {3, true, 0xFFFFFFFFu, 0},                    // -3 div 20
      {7, true, 0x40000000u, -53687091},            // 7 * 2^30 wraps to -2^30
  };
  for (const Case& c : cases) {
    Turn(c.rotSpeed, c.isSpeed, false, c.tick);
    EXPECT_EQ(scene.cameraAngle, c.angle) << c.rotSpeed << " at " << c.tick;
    // The conversion runs in long double and narrows to float once, at the end. The comparison is
    // exact, so another order of multiplication could differ in the last bit.
    EXPECT_EQ(scene.cameraRadians, static_cast<float>((static_cast<long double>(c.angle) * kPi) * kOneOver1800));
    EXPECT_EQ(scene.shakeAngle, 0.0f);
  }
}

// The bob is 20 degrees times the sine of S tenths of a degree, and S comes from tick and speed
// even while the yaw is fixed. Speed 0 keeps S at 0; speed -1 gives S = -900, the full swing the
// other way.
TEST_F(CameraTest, BobbingFollowsTheTurningRateEvenWithAFixedAngle) {
  // 18000 ms at RotSpeed 1: S = 900, a quarter of the swing period: the full 20 degrees.
  Turn(1, false, true, 18000);
  EXPECT_EQ(scene.cameraAngle, 90);
  EXPECT_FLOAT_EQ(scene.shakeAngle, static_cast<float>(kPi / 9));
  Turn(0, true, true, 18000);
  EXPECT_EQ(scene.cameraAngle, 0);
  EXPECT_EQ(scene.shakeAngle, 0.0f);
  Turn(-1, true, true, 18000);
  EXPECT_FLOAT_EQ(scene.shakeAngle, static_cast<float>(-kPi / 9));
}

// The world's origin lies 1250 units ahead of the camera. The odd picture size shows the centre
// being halved downwards: 1023 gives 511 and 767 gives 383.
TEST_F(CameraTest, CentreIsStraightAheadAndDrawnInTheMiddle) {
  Turn(0, true, false, 0);
  scene.viewScale = ViewScaleFor(1023);
  const ViewPoint v = ToView(scene, 0, 0, 0);
  EXPECT_EQ(v.viewX, 0.0f);
  EXPECT_EQ(v.viewY, 0.0f);
  EXPECT_EQ(v.viewZ, 1250.0f);
  std::int32_t x = 0, y = 0;
  EXPECT_TRUE(Project(scene, v, 1023, 767, x, y));
  EXPECT_EQ(x, 511);
  EXPECT_EQ(y, 383);
}

TEST_F(CameraTest, ViewScaleAndTheRightEdge) {
  EXPECT_EQ(ViewScaleFor(800), 1.0f);
  EXPECT_EQ(ViewScaleFor(1024), static_cast<float>(1.28L));
  scene.viewScale = ViewScaleFor(800);
  std::int32_t x = 0, y = 0;
  // The divisor is viewZ + 1 = 1250 and the factor is 400 * viewScale = 400, so x = 400 + 1250 *
  // 400 / 1250 = 800.
  Project(scene, ViewPoint{1250, 0, 1249}, 800, 600, x, y);
  EXPECT_EQ(x, 800);  // the first column outside the picture
  EXPECT_EQ(y, 300);
}

TEST_F(CameraTest, ProjectionRoundsTiesToEven) {
  scene.viewScale = 1.0f;
  std::int32_t x = 0, y = 0;
  // (viewX * 400) / 800 gives exact halves: 0.5 -> 0, 1.5 -> 2, -0.5 -> 0, -2.5 -> -2.
  const struct {
    float viewX;
    std::int32_t x;
  } cases[] = {{1, 100}, {3, 102}, {-1, 100}, {-5, 98}};
  for (const auto& c : cases) {
    // The width of 200 only puts the centre at 100; the factor stays 400 because it follows
    // viewScale. So viewX 3 gives 100 + 2 and viewX -5 gives 100 - 2.
    Project(scene, ViewPoint{c.viewX, 0, 799}, 200, 200, x, y);
    EXPECT_EQ(x, c.x) << c.viewX;
  }
}

TEST_F(CameraTest, PointJustInFrontUsesADivisorJustAboveOne) {
  Turn(0, true, false, 0);
  scene.viewScale = 1.0f;
  std::int32_t x = 0, y = 0;
  // The smallest positive float still counts as in front. The 1 added to viewZ keeps the quotient
  // small: x = 400 + 400 and y = 300 - 400.
  EXPECT_TRUE(Project(scene, ViewPoint{1, -1, std::numeric_limits<float>::denorm_min()}, 800, 600, x, y));
  EXPECT_EQ(x, 800);
  EXPECT_EQ(y, -100);
}

TEST_F(CameraTest, PixelsBeyondThirtyTwoBitsAreLimitedNotWrapped) {
  scene.viewScale = ViewScaleFor(3840);
  std::int32_t x = 0, y = 0;
  // Here 4e9 * 1920 / 1.5 is about 5.1e12, far past 32 bits. Project returns false but still
  // writes both outputs, each held at the limit on its own side.
  EXPECT_FALSE(Project(scene, ViewPoint{4e9f, -4e9f, 0.5f}, 3840, 2160, x, y));
  EXPECT_EQ(x, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(y, std::numeric_limits<std::int32_t>::min());
}

TEST_F(CameraTest, YawTurnsAPointAheadToTheRight) {
  Turn(10, false, false, 0);  // 900: a quarter turn
  const ViewPoint v = ToView(scene, 0, 0, 1000);
  EXPECT_NEAR(v.viewX, 1000.0f, 1e-3f);
  EXPECT_NEAR(v.viewZ, 1250.0f, 1e-3f);
}

TEST_F(CameraTest, WithoutBobbingYIsExactAndDepthIsTheYawedDepth) {
  Turn(3, true, false, 777);
  // 16777217 is 2^24 + 1, which a float cannot hold, so viewY must equal the rounded conversion of
  // y, not y itself.
  for (std::int32_t y : {-2500, -1, 0, 7, 2499, 16777217}) {
    const ViewPoint v = ToView(scene, 1234, y, -4321);
    EXPECT_EQ(v.viewY, static_cast<float>(y));
    const long double c = FCos(scene.cameraRadians), s = FSin(scene.cameraRadians);
    EXPECT_EQ(v.viewZ, static_cast<float>(s * -1234.0L + c * -4321.0L + 1250));
  }
}

TEST_F(CameraTest, BobbingTiltsAboutTheCamerasOwnAxis) {
  Turn(1, true, true, 18000);  // yaw 90 tenths, pitch +20 degrees
  const ViewPoint flat = [&] {
    // The copy gives the yawed point before any tilt, while scene keeps its bobbing on for the
    // second ToView.
    Scene level = scene;
    level.camera.shake = false;
    return ToView(level, 100, 200, 300);
  }();
  const ViewPoint v = ToView(scene, 100, 200, 300);
  EXPECT_EQ(v.viewX, flat.viewX);
  const long double c = FCos(scene.shakeAngle), s = FSin(scene.shakeAngle);
  // flat.viewZ already includes the 1250 to the camera, so the tilt pivots at the camera and not
  // at the scene's centre.
  EXPECT_EQ(v.viewY, static_cast<float>(c * 200.0f - s * flat.viewZ));
  EXPECT_EQ(v.viewZ, static_cast<float>(s * 200.0f + c * flat.viewZ));
}

TEST_F(CameraTest, PixelsAtTheEdgesOfThirtyTwoAndSixtyFourBits) {
  scene.viewScale = 1.0f;
  // viewZ 399: the offset is viewX itself; a zero-wide picture has its centre at 0.
  const struct {
    float viewX;
    bool fits;
    std::int32_t x;
  } cases[] = {
      {2147483520.0f, true, 2147483520},  // the largest float below 2^31
      {2147483648.0f, false, std::numeric_limits<std::int32_t>::max()},
      {-2147483648.0f, true, std::numeric_limits<std::int32_t>::min()},
      {-2147483904.0f, false, std::numeric_limits<std::int32_t>::min()},
      {1e30f, false, std::numeric_limits<std::int32_t>::max()},  // beyond 64 bits
      {-1e30f, false, std::numeric_limits<std::int32_t>::min()},
      {std::numeric_limits<float>::quiet_NaN(), false, std::numeric_limits<std::int32_t>::min()},
  };
  // 1e30 must end at the right-hand limit although RoundToInt64 turns a value as large as 1e19
  // into the smallest integer, so the side cannot be taken from the rounded number.
  for (const auto& c : cases) {
    std::int32_t x = 0, y = 0;
    EXPECT_EQ(Project(scene, ViewPoint{c.viewX, 0, 399}, 0, 0, x, y), c.fits) << c.viewX;
    EXPECT_EQ(x, c.x) << c.viewX;
    EXPECT_EQ(y, 0);
  }
}

TEST(ExtendedArithmetic, FpuSineAndRoundingRules) {
  EXPECT_EQ(FSin(0.0L), 0.0L);
  EXPECT_EQ(FCos(0.0L), 1.0L);
  // Doubles next to 0.5 are more than 1e-18 away from it, so once narrowed the sine has to be
  // exactly 0.5.
  EXPECT_NEAR(static_cast<double>(FSin(kPi / 6)), 0.5, 1e-18);
  EXPECT_EQ(RoundToInt32(2.5L), 2);
  EXPECT_EQ(RoundToInt32(3.5L), 4);
  EXPECT_EQ(RoundToInt32(-2.5L), -2);
  EXPECT_EQ(RoundToInt32(-127.5L), -128);
  EXPECT_EQ(RoundToInt64(-2.5L), -2);
  EXPECT_EQ(RoundToInt64(9007199254740993.5L), 9007199254740994);  // past double's precision
  EXPECT_EQ(RoundToInt64(1e19L), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(TickProduct(0xFFFFFFFFu, 3), -3);
  EXPECT_EQ(TickProduct(0x80000000u, 1), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace sq
