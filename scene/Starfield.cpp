// The star pass: free -> new -> live -> free, projection through the camera, the strict
// on-screen test, the dissolve colour and the streak.
#include "scene/Starfield.h"

#include <algorithm>

#include "scene/Camera.h"
#include "scene/Raster.h"

namespace sq {

namespace {

constexpr Extended kDissolveScale = 0.0002L;
constexpr Extended kSixteenth = 0.0625L;

bool OnScreen(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  return 0 < x && x < w && 0 < y && y < h;
}

// The far end of the box a star comes back at, given the pass's tick product of the
// warp speed (its depth offset).
std::int32_t ComeBackDepth(std::uint32_t travelled) { return static_cast<std::int32_t>(travelled + 5000u); }

}  // namespace

std::int32_t LastStarIndex(const TSQOption& option) {
  // An edited store may hold more stars than the pool has: the pass stays inside it.
  return std::min(option.NumStars, kStarSlots - 1);
}

std::int32_t DissolveIndex(float viewZ) {
  const std::int64_t k = RoundToInt64((static_cast<Extended>(viewZ) * 16) * kDissolveScale);
  // Beyond the 64-bit range the FPU gives INT64_MIN: the sign decides (NaN the nearest).
  if (k == INT64_MIN) return viewZ > 0 ? 16 : 0;
  return k < 0 ? 0 : k > 16 ? 16 : static_cast<std::int32_t>(k);
}

void MakeDepthColors(Scene& scene, std::uint32_t farColor, std::uint32_t nearColor) {
  for (std::int32_t i = 0; i < kDepthColors; ++i) {
    std::uint32_t color = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const std::int32_t n = static_cast<std::int32_t>((nearColor >> shift) & 0xFF);
      const std::int32_t f = static_cast<std::int32_t>((farColor >> shift) & 0xFF);
      const std::int32_t channel = n + RoundToInt32(static_cast<Extended>((f - n) * i) * kSixteenth);
      color |= static_cast<std::uint32_t>(channel) << shift;
    }
    scene.depthColors[i] = color;
  }
}

void SeedStars(Scene& scene, const TSQOption& option, Clock& clock) {
  const std::int32_t last = LastStarIndex(option);
  for (std::int32_t i = 0; i <= last; ++i) {
    Star& s = scene.stars[i];
    s.state = StarState::New;
    s.x = scene.random.Random(10000) - 5000;
    s.y = scene.random.Random(5000) - 2500;
    const std::int32_t depth = scene.random.Random(10000) - 5000;
    s.zBase = static_cast<std::int32_t>(static_cast<std::uint32_t>(depth) +
                                        static_cast<std::uint32_t>(TickProduct(clock.TickCount(), option.WarpSpeed)));
  }
}

void DrawStars(Scene& scene, const TSQOption& option, Clock& clock, Surface& surface, DrawnShapes& drawn) {
  const std::int32_t w = surface.width, h = surface.height;
  const std::uint32_t linePixel = PixelFromColor(option.LineColor);
  const std::int32_t last = LastStarIndex(option);
  // One reading of the tick counter serves the whole pass: a reading costs about 30 ns
  // on a virtual machine's clock (60 us a frame at 2001 stars), and no one can see a
  // millisecond's shift within one pass.
  const auto travelled = static_cast<std::uint32_t>(TickProduct(clock.TickCount(), option.WarpSpeed));
  for (std::int32_t i = 0; i <= last; ++i) {
    Star& s = scene.stars[i];
    StarTrail& t = scene.starTrails[i];

    if (s.state == StarState::Free) {
      if (scene.random.Random(10) != 0) continue;
      s.x = scene.random.Random(10000) - 5000;
      s.y = scene.random.Random(5000) - 2500;
      s.zBase = ComeBackDepth(travelled);
      s.state = StarState::New;
      continue;
    }

    s.z = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.zBase) - travelled);
    const ViewPoint v = ToView(scene, s.x, s.y, s.z);
    if (v.viewZ > 0) {
      t.oldX = t.x;
      t.oldY = t.y;
      Project(scene, v, w, h, t.x, t.y);
      if (s.state == StarState::New) {
        s.state = StarState::Live;
        t.oldX = t.x;
        t.oldY = t.y;
      }
      if (OnScreen(t.oldX, t.oldY, w, h) || OnScreen(t.x, t.y, w, h)) {
        std::uint32_t pixel = linePixel;
        if (option.Dissolve) {
          pixel = PixelFromColor(scene.depthColors[DissolveIndex(v.viewZ)]);
        }
        drawn.MarkLine(DrawLine(surface, t.x, t.y, t.oldX, t.oldY, pixel), t.x, t.y, t.oldX, t.oldY);
      }
    }
    if (s.z < -5000) s.state = StarState::Free;
  }
}

}  // namespace sq
