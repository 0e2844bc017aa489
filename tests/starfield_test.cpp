// The star pass: the life cycle of a star, its streak, the on-screen test, the dissolve
// colours, and settings far outside the dialog's ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "scene/Camera.h"
#include "scene/Starfield.h"

namespace sq {
namespace {

constexpr std::uint32_t kBackground = 0x000080;  // pixel of the default 0x800000
constexpr std::uint32_t kWhite = 0xFFFFFF;

struct StarfieldTest : ::testing::Test {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  TSQOption option;
  FixedClock clock{10000};
  std::vector<std::uint32_t> pixels;
  Surface surface;
  DrawnShapes drawn;

  StarfieldTest() {
    option.WarpSpeed = 3;
    option.NumStars = 0;
    option.LineColor = 0xFFFFFF;
    option.BackColor = 0x800000;
    Resize(800, 600);
  }
  void Resize(std::int32_t w, std::int32_t h) {
    pixels.assign(static_cast<std::size_t>(w) * h, kBackground);
    surface = Surface{pixels.data(), w, h, w};
    drawn.Resize(w, h);
    scene->viewScale = ViewScaleFor(w);
  }
  void Frame() {
    UpdateCamera(*scene, option, clock);
    DrawStars(*scene, option, clock, surface, drawn);
  }
  // One live star at world (x, y) whose depth at the clock's tick is z.
  void PlaceStar(std::int32_t x, std::int32_t y, std::int32_t z, StarState state = StarState::New) {
    Star& s = scene->stars[0];
    s = Star{x, y, 0, z + TickProduct(clock.TickCount(), option.WarpSpeed), state};
  }
  std::size_t Painted() const {
    return static_cast<std::size_t>(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p != kBackground; }));
  }
};

TEST_F(StarfieldTest, DepthColorsRunFromNearToFarWithTiesToEven) {
  MakeDepthColors(*scene, 0x800000, 0xFFFFFF);
  EXPECT_EQ(scene->depthColors[0], 0xFFFFFFu);
  EXPECT_EQ(scene->depthColors[1], 0xF7EFEFu);   // red, green 239; blue 247
  EXPECT_EQ(scene->depthColors[8], 0xBF7F7Fu);   // -127.5 rounds to -128: 127
  EXPECT_EQ(scene->depthColors[16], 0x800000u);
  MakeDepthColors(*scene, 0xFF123456, 0xAB000000);  // top bytes are ignored
  EXPECT_EQ(scene->depthColors[0], 0u);
  EXPECT_EQ(scene->depthColors[16], 0x123456u);
}

TEST_F(StarfieldTest, DissolveIndexSteps312AndAHalfUnitsWithTiesToEven) {
  const struct {
    float viewZ;
    std::int32_t index;
  } cases[] = {{0.001f, 0}, {156.25f, 0}, {156.3f, 1}, {468.75f, 2}, {4843.75f, 16}, {4843.7f, 15}, {1e30f, 16}};
  for (const auto& c : cases) EXPECT_EQ(DissolveIndex(c.viewZ), c.index) << c.viewZ;
}

TEST_F(StarfieldTest, SeedingCoversNumStarsPlusOneWithinThePool) {
  const struct {
    std::int32_t numStars;
    std::int32_t seeded;
  } cases[] = {{-1, 0}, {0, 1}, {1000, 1001}, {2000, 2001}, {5000, 2001}, {std::numeric_limits<std::int32_t>::max(), 2001}};
  for (const auto& c : cases) {
    scene = std::make_unique<Scene>();
    option.NumStars = c.numStars;
    SeedStars(*scene, option, clock);
    const auto seeded = std::count_if(scene->stars.begin(), scene->stars.end(),
                                      [](const Star& s) { return s.state == StarState::New; });
    EXPECT_EQ(seeded, c.seeded) << c.numStars;
    // Nothing beyond the star table was written.
    EXPECT_TRUE(std::all_of(scene->starTrails.begin(), scene->starTrails.end(), [](const StarTrail& t) {
      return t.x == 0 && t.y == 0 && t.oldX == 0 && t.oldY == 0;
    }));
    for (std::int32_t i = 0; i < c.seeded; ++i) {
      const Star& s = scene->stars[i];
      ASSERT_TRUE(s.x >= -5000 && s.x < 5000 && s.y >= -2500 && s.y < 2500);
      const std::int32_t depth = s.zBase - TickProduct(clock.TickCount(), option.WarpSpeed);
      ASSERT_TRUE(depth >= -5000 && depth < 5000);
    }
  }
}

TEST_F(StarfieldTest, FirstFrameDrawsNoStreaks) {
  option.NumStars = 2000;
  SeedStars(*scene, option, clock);
  Frame();
  EXPECT_EQ(Painted(), 0u);
  const auto live = std::count_if(scene->stars.begin(), scene->stars.end(),
                                  [](const Star& s) { return s.state == StarState::Live; });
  EXPECT_GT(live, 500);
  clock.Advance(20);
  Frame();
  EXPECT_GT(Painted(), 0u);
}

TEST_F(StarfieldTest, StreakRunsFromTheNewPointAndLeavesTheOldOneUnpainted) {
  option.WarpSpeed = 10;
  PlaceStar(1000, 500, 1000);
  Frame();
  const StarTrail first = scene->starTrails[0];
  EXPECT_EQ(scene->stars[0].state, StarState::Live);
  EXPECT_EQ(first.oldX, first.x);
  clock.Advance(100);  // 1000 units nearer
  Frame();
  const StarTrail t = scene->starTrails[0];
  EXPECT_EQ(t.oldX, first.x);
  EXPECT_EQ(t.oldY, first.y);
  EXPECT_EQ(pixels[t.y * 800 + t.x], kWhite);
  EXPECT_EQ(pixels[t.oldY * 800 + t.oldX], kBackground);
  EXPECT_GT(Painted(), 10u);
}

TEST_F(StarfieldTest, AStarComingBackKeepsNoStreakFromItsLastLife) {
  PlaceStar(0, 0, -5001, StarState::Live);
  scene->starTrails[0] = StarTrail{700, 500, 690, 490};
  Frame();
  EXPECT_EQ(scene->stars[0].state, StarState::Free);  // retired below -5000
  // Free: one chance in ten per frame to come back, new, at the far end.
  for (int frame = 0; frame < 500 && scene->stars[0].state == StarState::Free; ++frame) Frame();
  ASSERT_EQ(scene->stars[0].state, StarState::New);
  EXPECT_EQ(scene->stars[0].zBase - TickProduct(clock.TickCount(), option.WarpSpeed), 5000);
  EXPECT_EQ(scene->starTrails[0].x, 700);  // the trail is never cleared
  std::fill(pixels.begin(), pixels.end(), kBackground);
  Frame();
  EXPECT_EQ(scene->stars[0].state, StarState::Live);
  EXPECT_EQ(Painted(), 0u);
}

// A clock that moves on at every reading, as a real one may within a pass.
class SteppingClock final : public Clock {
 public:
  std::uint32_t TickCount() override { return tick_++; }
  std::int32_t LocalSecond() override { return 0; }
  std::uint32_t MillisecondsSinceMidnight() override { return 0; }

 private:
  std::uint32_t tick_ = 10000;
};

TEST_F(StarfieldTest, EveryStarOfAPassMovesToTheSameTick) {
  option.NumStars = 3;
  option.WarpSpeed = 10;
  // Stars 0 and 2 live at the same depth, star 1 comes back from free this pass (one
  // chance in ten: the pass is repeated until it does).
  SteppingClock stepping;
  for (int pass = 0; pass < 200 && scene->stars[1].state != StarState::New; ++pass) {
    for (const std::int32_t i : {0, 2}) scene->stars[i] = Star{100 * i, 0, 0, 3000, StarState::Live};
    scene->stars[1] = Star{};
    scene->stars[3].state = StarState::Free;
    drawn.Clear();
    UpdateCamera(*scene, option, stepping);
    DrawStars(*scene, option, stepping, surface, drawn);
  }
  ASSERT_EQ(scene->stars[1].state, StarState::New);
  EXPECT_EQ(scene->stars[0].z, scene->stars[2].z);
  // The star that came back starts 5000 beyond the depth the live ones moved by.
  EXPECT_EQ(scene->stars[1].zBase - 5000, 3000 - scene->stars[0].z);
}

TEST_F(StarfieldTest, BehindTheCameraTheTrailWaitsForTheNextVisibleFrame) {
  PlaceStar(300, 200, 500);
  Frame();
  const StarTrail before = scene->starTrails[0];
  PlaceStar(300, 200, -1250, StarState::Live);  // viewZ exactly 0: not projected
  Frame();
  EXPECT_EQ(scene->starTrails[0].x, before.x);
  EXPECT_EQ(scene->starTrails[0].oldX, before.oldX);
  PlaceStar(300, 200, 2000, StarState::Live);
  Frame();
  EXPECT_EQ(scene->starTrails[0].oldX, before.x);
  EXPECT_EQ(scene->starTrails[0].oldY, before.y);
  EXPECT_GT(Painted(), 0u);
}

TEST_F(StarfieldTest, AStreakIsDrawnOnlyWhenOneEndIsStrictlyInside) {
  // The new point projects far off the left edge; the old one is given. Column 0 and
  // x = W count as outside, so a streak across the whole picture is not drawn.
  const struct {
    std::int32_t oldX;
    bool drawn;
  } cases[] = {{900, false}, {800, false}, {0, false}, {799, true}, {1, true}};
  for (const auto& c : cases) {
    std::fill(pixels.begin(), pixels.end(), kBackground);
    PlaceStar(-4000, 0, -1000, StarState::Live);
    scene->starTrails[0] = StarTrail{c.oldX, 300, 0, 0};
    Frame();
    ASSERT_LT(scene->starTrails[0].x, 0);
    EXPECT_EQ(scene->starTrails[0].oldX, c.oldX);
    EXPECT_EQ(Painted() > 0, c.drawn) << c.oldX;
  }
}

TEST_F(StarfieldTest, WithoutDissolveEveryStreakHasTheLineColor) {
  option.NumStars = 2000;
  for (bool dissolve : {false, true}) {
    option.Dissolve = dissolve;
    scene = std::make_unique<Scene>();
    MakeDepthColors(*scene, option.BackColor, option.LineColor);
    scene->viewScale = ViewScaleFor(800);
    std::fill(pixels.begin(), pixels.end(), kBackground);
    SeedStars(*scene, option, clock);
    Frame();
    clock.Advance(30);
    Frame();
    std::size_t white = 0, other = 0;
    for (std::uint32_t p : pixels) {
      if (p == kWhite) ++white;
      else if (p != kBackground) ++other;
    }
    EXPECT_EQ(white > 0, !dissolve);  // near enough for entry 0 is rare
    EXPECT_EQ(other > 0, dissolve);
  }
}

TEST_F(StarfieldTest, StarsStandStillAtWarpZeroAndFlowOnAcrossTheCounterWrap) {
  option.WarpSpeed = 0;
  option.NumStars = 100;
  SeedStars(*scene, option, clock);
  const auto seeded = scene->stars;
  for (int frame = 0; frame < 50; ++frame) {
    clock.Advance(1000);
    Frame();
  }
  for (std::int32_t i = 0; i <= 100; ++i) {
    EXPECT_EQ(scene->stars[i].z, seeded[i].zBase);
    EXPECT_EQ(scene->stars[i].state, scene->stars[i].z + 1250 > 0 ? StarState::Live : StarState::New);  // never retired
  }

  option.WarpSpeed = 3;
  clock.SetTick(0xFFFFFFFFu);
  PlaceStar(0, 0, 100, StarState::Live);
  Frame();
  EXPECT_EQ(scene->stars[0].z, 100);
  clock.Advance(1);  // the counter wraps to 0
  Frame();
  EXPECT_EQ(scene->stars[0].z, 97);
}

TEST_F(StarfieldTest, SettingsFarOutOfRangeStayDefined) {
  // Run under UBSan: no overflow, no out-of-range conversion, no access past the pool.
  const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(), -1000000, -10, 0, 10,
                                   std::numeric_limits<std::int32_t>::max()};
  for (std::int32_t warp : extremes) {
    for (std::int32_t rot : extremes) {
      scene = std::make_unique<Scene>();
      option.WarpSpeed = warp;
      option.RotSpeed = rot;
      option.CameraShake = true;
      option.Dissolve = true;
      option.NumStars = std::numeric_limits<std::int32_t>::max();
      scene->viewScale = ViewScaleFor(800);
      SeedStars(*scene, option, clock);
      for (std::uint32_t tick : {0u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        clock.SetTick(tick);
        Frame();
      }
    }
  }
}

}  // namespace
}  // namespace sq
