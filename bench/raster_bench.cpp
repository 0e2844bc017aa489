// The raster's hot paths at full-screen size: a frame's worth of star streaks, and the
// character copies from a typical size up to a square far larger than the screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "scene/Raster.h"

namespace {

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;

struct Screen {
  Screen() : pixels(static_cast<std::size_t>(kWidth) * kHeight, 0) {}
  sq::Surface Surface() { return sq::Surface{pixels.data(), kWidth, kHeight, kWidth}; }
  std::vector<std::uint32_t> pixels;
};

struct Streak {
  std::int32_t x0, y0, x1, y1;
};

// 2001 streaks as a star field gives them: mostly a few pixels long and pointing away
// from the centre, some long ones from stars close to the camera, a few reaching far
// off screen.
std::vector<Streak> TypicalStreaks() {
  std::mt19937 rng(3);
  std::uniform_int_distribution<std::int32_t> x(1, kWidth - 1), y(1, kHeight - 1);
  std::exponential_distribution<double> length(1.0 / 12.0);
  std::vector<Streak> streaks;
  for (int i = 0; i < 2001; ++i) {
    const std::int32_t x1 = x(rng), y1 = y(rng);
    double scale = length(rng) / 400.0;
    if (i % 100 == 0) scale *= 50;  // one in a hundred leaves the screen far behind
    const auto x0 = static_cast<std::int32_t>(x1 + (x1 - kWidth / 2) * scale);
    const auto y0 = static_cast<std::int32_t>(y1 + (y1 - kHeight / 2) * scale);
    streaks.push_back({x1, y1, x0, y0});
  }
  return streaks;
}

void BM_FrameOfStreaks(benchmark::State& state) {
  Screen screen;
  sq::Surface surface = screen.Surface();
  const std::vector<Streak> streaks = TypicalStreaks();
  for (auto _ : state) {
    for (const Streak& s : streaks) sq::DrawLine(surface, s.x0, s.y0, s.x1, s.y1, 0x00FFFFFF);
    benchmark::DoNotOptimize(screen.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(streaks.size()));
}
BENCHMARK(BM_FrameOfStreaks);

// A 320 x 64 strip of five cells, a round figure in each.
struct Sheet {
  Sheet() {
    sheet.width = mask.width = 320;
    sheet.height = mask.height = 64;
    sheet.index.resize(320 * 64);
    mask.bits.resize(320 * 64);
    for (int i = 0; i < 256; ++i) sheet.palette[i] = 0x00010203u * static_cast<std::uint32_t>(i);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 320; ++x) {
        const int cx = x % 64 - 32, cy = y - 32;
        const bool figure = cx * cx + cy * cy < 28 * 28;
        mask.bits[y * 320 + x] = figure ? 0 : 1;
        sheet.index[y * 320 + x] = figure ? static_cast<std::uint8_t>(1 + (x + y) % 255) : 0;
      }
  }
  sq::IndexedBitmap sheet;
  sq::MaskBitmap mask;
};

// One character copy centred on the screen, half the side given by the argument.
void BM_CharacterCopy(benchmark::State& state) {
  Screen screen;
  sq::Surface surface = screen.Surface();
  const Sheet s;
  const auto half = static_cast<std::int32_t>(state.range(0));
  const sq::PixelRect dest{kWidth / 2 - half + 1, kHeight / 2 - half + 1, kWidth / 2 + half, kHeight / 2 + half};
  const sq::PixelRect mirrored{256, 0, 192, 64};
  for (auto _ : state) {
    sq::StretchMasked(surface, dest, s.mask, s.sheet, mirrored);
    benchmark::DoNotOptimize(screen.pixels.data());
  }
}
BENCHMARK(BM_CharacterCopy)->Arg(20)->Arg(102)->Arg(600)->Arg(240000);

}  // namespace
