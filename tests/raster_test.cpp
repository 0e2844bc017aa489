// The core raster: lines and masked stretching copies, checked against GDI's measured
// pixels, an exact rounding reference, and the same drawing on a larger surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "scene/Raster.h"

namespace sq {
namespace {

constexpr std::uint32_t kBackground = 0x00102030;
constexpr std::uint32_t kInk = 0x00FFEEDD;

// Owns the pixels of a surface. A window is a surface over part of a larger canvas,
// with the canvas's stride, so drawing that strays outside it shows on the canvas.
struct Canvas {
  Canvas(std::int32_t w, std::int32_t h, std::uint32_t fill = kBackground)
      : store(static_cast<std::size_t>(w) * h, fill) {
    surface = Surface{store.data(), w, h, w};
  }
  Surface Window(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return Surface{surface.Row(y) + x, w, h, surface.stride};
  }
  std::uint32_t At(std::int32_t x, std::int32_t y) const { return surface.Row(y)[x]; }
  std::vector<std::pair<int, int>> Inked() const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < surface.height; ++y)
      for (int x = 0; x < surface.width; ++x)
        if (At(x, y) == kInk) out.emplace_back(x, y);
    return out;
  }
  std::vector<std::uint32_t> store;
  Surface surface;
};

// floor(n / d) for d > 0.
__int128 FloorDiv(__int128 n, __int128 d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// The pixels of the line rule on a w x h surface, one major coordinate at a time:
// the minor coordinate is b0 + i * db / da rounded, an exact half to the smaller one.
std::vector<std::pair<int, int>> ReferenceLine(int w, int h, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                               std::int64_t y1) {
  std::vector<std::vector<bool>> on(h, std::vector<bool>(w, false));
  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  const std::int64_t da = xMajor ? dx : dy, db = xMajor ? dy : dx;
  const int aSize = xMajor ? w : h, bSize = xMajor ? h : w;
  for (int a = 0; a < aSize && da != 0; ++a) {
    const std::int64_t i = da > 0 ? a - a0 : a0 - a;
    if (i < 0 || i >= (da > 0 ? da : -da)) continue;
    // b = ceil(b0 + i db / |da| - 1/2) = b0 - floor((|da| - 2 i db) / (2 |da|))
    const __int128 ada = da > 0 ? da : -da;
    const __int128 b = b0 - FloorDiv(ada - 2 * static_cast<__int128>(i) * db, 2 * ada);
    if (b < 0 || b >= bSize) continue;
    const int x = xMajor ? a : static_cast<int>(b), y = xMajor ? static_cast<int>(b) : a;
    on[y][x] = true;
  }
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (on[y][x]) out.emplace_back(x, y);
  return out;
}

using Pixels = std::vector<std::pair<int, int>>;

TEST(DrawLine, PaintsWhatGdiPaints) {
  struct Case {
    int x0, y0, x1, y1;
    Pixels expected;  // in row order
  };
  const Case cases[] = {
      {1, 1, 10, 5, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}, {9, 5}}},
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
      {4, 1, 0, 0, {{1, 0}, {2, 0}, {3, 1}, {4, 1}}},  // the half still goes to row 0
      {3, 5, 3, 1, {{3, 2}, {3, 3}, {3, 4}, {3, 5}}},  // the last point is never painted
      {2, 2, 5, 5, {{2, 2}, {3, 3}, {4, 4}}},
      {7, 7, 7, 7, {}},  // zero length
      {1, 0, 0, 4, {{1, 0}, {1, 1}, {0, 2}, {0, 3}}},  // y-major, the half to column 0
  };
  for (const Case& c : cases) {
    Canvas canvas(12, 8);
    DrawLine(canvas.surface, c.x0, c.y0, c.x1, c.y1, kInk);
    EXPECT_EQ(canvas.Inked(), c.expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

// Random lines that start, end or pass outside a window of a larger canvas: the window
// shows the rule's pixels and nothing lands outside it.
TEST(DrawLine, ClipsToTheSurfaceInEveryOctant) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-50, 90);
  const int w = 40, h = 30;
  for (int n = 0; n < 3000; ++n) {
    const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
    Canvas canvas(w + 4, h + 4);
    Surface window = canvas.Window(2, 2, w, h);
    DrawLine(window, x0, y0, x1, y1, kInk);
    Pixels shifted;
    for (auto [x, y] : ReferenceLine(w, h, x0, y0, x1, y1)) shifted.emplace_back(x + 2, y + 2);
    ASSERT_EQ(canvas.Inked(), shifted) << x0 << "," << y0 << " -> " << x1 << "," << y1;
  }
}

// Every pairing of far-off and on-surface end points: exact pixels, no overflow.
TEST(DrawLine, HandlesAnyThirtyTwoBitEndPoints) {
  const std::int32_t values[] = {INT32_MIN, -2000000000, -536870913, -1, 0, 7, 23, 536870912, 2000000001, INT32_MAX};
  const int w = 32, h = 24;
  for (std::int32_t x0 : values)
    for (std::int32_t y0 : values)
      for (std::int32_t x1 : values)
        for (std::int32_t y1 : values) {
          Canvas canvas(w, h);
          DrawLine(canvas.surface, x0, y0, x1, y1, kInk);
          ASSERT_EQ(canvas.Inked(), ReferenceLine(w, h, x0, y0, x1, y1))
              << x0 << "," << y0 << " -> " << x1 << "," << y1;
        }
  // The diagonal through the surface from far outside.
  Canvas canvas(w, h);
  DrawLine(canvas.surface, -2000000000, -2000000000, 2000000000, 2000000000, kInk);
  Pixels diagonal;
  for (int k = 0; k < h; ++k) diagonal.emplace_back(k, k);
  EXPECT_EQ(canvas.Inked(), diagonal);
}

// A 4 x 4 sprite whose palette makes an AND of indices differ from an AND of colours.
struct Sprite {
  Sprite() {
    sheet.width = mask.width = 4;
    sheet.height = mask.height = 4;
    sheet.index = {1, 2, 3, 4,  //
                   5, 6, 7, 8,  //
                   0, 0, 11, 12,  //
                   0, 0, 13, 14};
    mask.bits = {0, 0, 0, 0,  //
                 0, 0, 0, 1,  //
                 1, 1, 0, 0,  //
                 1, 1, 0, 0};
    for (int i = 1; i <= 14; ++i) sheet.palette[i] = 0x00FFFFFF & ~(0x010101u << (i % 8)) & ~(1u << (8 + i));
    sheet.palette[0] = 0;  // under the white mask pixels
  }
  std::uint32_t Color(int x, int y) const { return sheet.palette[sheet.index[y * 4 + x]]; }
  bool White(int x, int y) const { return mask.bits[y * 4 + x] != 0; }
  IndexedBitmap sheet;
  MaskBitmap mask;
};

TEST(StretchMasked, EnlargingRepeatsPixelsAndKeepsTheBackgroundUnderWhite) {
  Sprite s;
  Canvas canvas(12, 12);
  StretchMasked(canvas.surface, PixelRect{2, 3, 10, 11}, s.mask, s.sheet, PixelRect{0, 0, 4, 4});
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      std::uint32_t expected = kBackground;
      if (x >= 2 && x < 10 && y >= 3 && y < 11) {
        const int sx = (x - 2) / 2, sy = (y - 3) / 2;
        expected = (s.White(sx, sy) ? kBackground : 0) | s.Color(sx, sy);
      }
      ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
    }
}

TEST(StretchMasked, ShrinkingAndsTheGroupAfterThePalette) {
  Sprite s;
  Canvas canvas(2, 2);
  StretchMasked(canvas.surface, PixelRect{0, 0, 2, 2}, s.mask, s.sheet, PixelRect{0, 0, 4, 4});
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      bool white = true;
      std::uint32_t color = 0x00FFFFFF;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          white = white && s.White(2 * x + i, 2 * y + j);
          color &= s.Color(2 * x + i, 2 * y + j);
        }
      EXPECT_EQ(canvas.At(x, y), (white ? kBackground : 0) | color) << x << "," << y;
    }
  // The lower-left block is all white and all index 0: the background shows.
  EXPECT_EQ(canvas.At(0, 1), kBackground);
}

// A picture wider than a batch of column runs, copied one to one and mirrored.
TEST(StretchMasked, CopiesWidePicturesPixelForPixel) {
  const int w = 700;
  IndexedBitmap sheet;
  MaskBitmap mask;
  sheet.width = mask.width = w;
  sheet.height = mask.height = 1;
  mask.bits.assign(w, 0);
  for (int x = 0; x < w; ++x) sheet.index.push_back(static_cast<std::uint8_t>(x * 7));
  for (int i = 0; i < 256; ++i) sheet.palette[i] = 0x00010101u * static_cast<std::uint32_t>(i);
  Canvas straight(w, 1), mirrored(w, 1);
  StretchMasked(straight.surface, PixelRect{0, 0, w, 1}, mask, sheet, PixelRect{0, 0, w, 1});
  StretchMasked(mirrored.surface, PixelRect{0, 0, w, 1}, mask, sheet, PixelRect{w - 1, 0, -1, 1});
  for (int x = 0; x < w; ++x) {
    ASSERT_EQ(straight.At(x, 0), sheet.palette[sheet.index[x]]) << x;
    ASSERT_EQ(mirrored.At(x, 0), sheet.palette[sheet.index[w - 1 - x]]) << x;
  }
}

// GDI's walks along one axis, as measured: (destination origin, extent, source origin,
// extent) -> the source columns each destination column shows, -1 for untouched.
TEST(StretchMasked, FollowsGdiWalksForSignsAndSingleColumns) {
  struct Case {
    int dx, dw, sx, sw;
    std::vector<int> columns;  // destination columns 0..5
  };
  const Case cases[] = {
      {0, 4, 4, -4, {-1, 3, 2, 1, -1, -1}},  // mirrored: source 4 (outside), 3, 2, 1
      {0, 4, 3, -4, {3, 2, 1, 0, -1, -1}},
      {4, -4, 0, 4, {-1, 3, 2, 1, 0, -1}},  // destination 4, 3, 2, 1
      {1, 2, 0, 4, {-1, 1, 3, -1, -1, -1}},  // groups {0, 1} and {2, 3}
      {0, 3, 0, 2, {0, 0, 1, -1, -1, -1}},   // an exact half goes to the earlier source pixel
      {0, 2, 0, 3, {1, 2, -1, -1, -1, -1}},  // groups {0, 1} and {2}
      {0, 1, 0, 4, {2, -1, -1, -1, -1, -1}},  // one column from a positive walk leaves out the last
      {1, -1, 0, 4, {-1, 3, -1, -1, -1, -1}},  // ... but not from a negative one
      {0, 0, 0, 4, {-1, -1, -1, -1, -1, -1}},
      {0, 4, 0, 0, {-1, -1, -1, -1, -1, -1}},
  };
  // A sprite with one opaque row: column c has colour bit c cleared.
  IndexedBitmap sheet;
  MaskBitmap mask;
  sheet.width = mask.width = 4;
  sheet.height = mask.height = 1;
  sheet.index = {0, 1, 2, 3};
  mask.bits = {0, 0, 0, 0};
  for (int c = 0; c < 4; ++c) sheet.palette[c] = 0x00FFFFFF & ~(1u << c);
  for (const Case& c : cases) {
    Canvas canvas(6, 1, 0x00FFFFFF);
    StretchMasked(canvas.surface, PixelRect{c.dx, 0, c.dx + c.dw, 1}, mask, sheet, PixelRect{c.sx, 0, c.sx + c.sw, 1});
    for (int x = 0; x < 6; ++x) {
      // A group's AND clears one bit per column; name its highest column.
      const std::uint32_t v = canvas.At(x, 0);
      int shown = -1;
      if (v != 0x00FFFFFF)
        for (int b = 3; b >= 0; --b)
          if (!(v >> b & 1)) {
            shown = b;
            break;
          }
      EXPECT_EQ(shown, c.columns[x]) << c.dx << " " << c.dw << " " << c.sx << " " << c.sw << " column " << x;
    }
  }
}

// Rectangles partly off the surface draw exactly the part that a larger surface shows,
// and the rows reported as painted hold every pixel that changed.
TEST(StretchMasked, ClipsToTheSurface) {
  Sprite s;
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> pos(-14, 30), size(-13, 17), src(-1, 5);
  const int w = 16, h = 12, margin = 16;
  for (int n = 0; n < 3000; ++n) {
    const int left = pos(rng), top = pos(rng);
    const PixelRect dst{left, top, left + size(rng), top + size(rng)};
    const PixelRect from{src(rng), src(rng), src(rng), src(rng)};
    Canvas big(w + 2 * margin, h + 2 * margin);
    StretchMasked(big.surface, PixelRect{dst.left + margin, dst.top + margin, dst.right + margin, dst.bottom + margin},
                  s.mask, s.sheet, from);
    Canvas framed(w + 2, h + 2, 0x00ABCDEF);
    Surface window = framed.Window(1, 1, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) window.Row(y)[x] = kBackground;
    std::vector<RowSpan> painted;
    StretchMasked(window, dst, s.mask, s.sheet, from, &painted);
    for (const RowSpan& row : painted) ASSERT_TRUE(row.y >= 0 && row.y < h && row.left >= 0 && row.right <= w) << n;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (window.Row(y)[x] == kBackground) continue;
        ASSERT_TRUE(std::any_of(painted.begin(), painted.end(),
                                [&](const RowSpan& r) { return r.y == y && r.left <= x && x < r.right; }))
            << "case " << n << " at " << x << "," << y;
      }
    for (int y = 0; y < h + 2; ++y)
      for (int x = 0; x < w + 2; ++x) {
        const bool inside = x >= 1 && y >= 1 && x <= w && y <= h;
        const std::uint32_t expected = inside ? big.At(x - 1 + margin, y - 1 + margin) : 0x00ABCDEF;
        ASSERT_EQ(framed.At(x, y), expected) << "case " << n << " at " << x << "," << y;
      }
  }
}

// A square far larger than the surface: only the visible part is visited, and the
// source column still changes exactly half-way along the two-billion-pixel side.
TEST(StretchMasked, HandlesHugeDestinations) {
  IndexedBitmap sheet;
  MaskBitmap mask;
  sheet.width = mask.width = 2;
  sheet.height = mask.height = 2;
  sheet.index = {1, 2, 1, 2};
  mask.bits = {0, 0, 0, 0};
  sheet.palette[1] = 0x00111111;
  sheet.palette[2] = 0x00222222;
  Canvas canvas(32, 8);
  StretchMasked(canvas.surface, PixelRect{-999999990, -1000000000, 1000000010, 1000000000}, mask, sheet,
                PixelRect{0, 0, 2, 2});
  for (int x = 0; x < 32; ++x) EXPECT_EQ(canvas.At(x, 3), x < 10 ? 0x00111111u : 0x00222222u) << x;
  // Extreme rectangles in every direction are safe.
  const std::int32_t far[] = {INT32_MIN, -5, 0, 20, INT32_MAX};
  for (std::int32_t l : far)
    for (std::int32_t r : far)
      for (std::int32_t t : far)
        for (std::int32_t b : far) StretchMasked(canvas.surface, PixelRect{l, t, r, b}, mask, sheet, PixelRect{2, 0, 0, 2});
}

// The cover names only pixels the copy paints the same whatever lay beneath, inside
// the surface; random rectangles of every sign, clipped and not.
TEST(StretchMaskedCover, NamesOnlyPixelsTheCopyPaintsOverAnyBackground) {
  Sprite s;
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> pos(-14, 30), size(-13, 17), src(-1, 5);
  const int w = 16, h = 12;
  const std::vector<BlackRun> runs = LongestBlackRuns(s.mask, 0, s.mask.width);
  std::size_t coveredPixels = 0;
  for (int n = 0; n < 3000; ++n) {
    const int left = pos(rng), top = pos(rng);
    const PixelRect dst{left, top, left + size(rng), top + size(rng)};
    const PixelRect from{src(rng), src(rng), src(rng), src(rng)};
    std::vector<RowSpan> covered;
    StretchMaskedCover(w, h, dst, s.mask, s.sheet, from, runs, covered);
    Canvas dark(w, h, 0), light(w, h, 0x00FFFFFF);
    StretchMasked(dark.surface, dst, s.mask, s.sheet, from);
    StretchMasked(light.surface, dst, s.mask, s.sheet, from);
    for (const RowSpan& row : covered) {
      ASSERT_TRUE(row.y >= 0 && row.y < h && row.left >= 0 && row.left < row.right && row.right <= w) << n;
      for (int x = row.left; x < row.right; ++x) ASSERT_EQ(dark.At(x, row.y), light.At(x, row.y)) << n << " at " << x;
      coveredPixels += static_cast<std::size_t>(row.right - row.left);
    }
  }
  EXPECT_GT(coveredPixels, 2000u);  // the cover is no empty answer
}

// The longest black run of each row within the columns asked for: the first of equal
// runs, none on a white row, and the range clipped to the mask.
TEST(LongestBlackRuns, FindsTheLongestRunOfEachRowWithinTheColumns) {
  MaskBitmap mask;
  mask.width = 8;
  mask.height = 4;
  mask.bits = {1, 0, 0, 1, 0, 0, 0, 1,  //
               0, 0, 1, 0, 0, 1, 1, 1,  //
               1, 1, 1, 1, 1, 1, 1, 1,  //
               0, 0, 0, 0, 0, 0, 0, 0};
  const struct {
    std::int32_t left, right;
    std::int32_t first[4], last[4];
  } cases[] = {
      {0, 8, {4, 0, 0, 0}, {6, 1, -1, 7}},
      {0, 4, {1, 0, 0, 0}, {2, 1, -1, 3}},
      {-3, 20, {4, 0, 0, 0}, {6, 1, -1, 7}},
      {5, 8, {5, 0, 0, 5}, {6, -1, -1, 7}},
  };
  for (const auto& c : cases) {
    const std::vector<BlackRun> runs = LongestBlackRuns(mask, c.left, c.right);
    ASSERT_EQ(runs.size(), 4u);
    for (int row = 0; row < 4; ++row) {
      if (c.last[row] < 0) {
        EXPECT_GT(runs[row].first, runs[row].last) << c.left << " row " << row;
        continue;
      }
      EXPECT_EQ(runs[row].first, c.first[row]) << c.left << " row " << row;
      EXPECT_EQ(runs[row].last, c.last[row]) << c.left << " row " << row;
    }
  }
}

// Under an all-black mask an enlarged copy paints every pixel it reaches: the cover
// names them all, mirrored or not, clipped or not, and stays inside the surface for
// rectangles of any size.
TEST(StretchMaskedCover, NamesAllOfAnOpaqueEnlargedCopy) {
  Sprite s;
  std::fill(s.mask.bits.begin(), s.mask.bits.end(), 0);
  const int w = 16, h = 12;
  const std::vector<BlackRun> runs = LongestBlackRuns(s.mask, 0, s.mask.width);
  const struct {
    PixelRect dst, from;
  } cases[] = {
      {{2, 3, 10, 11}, {0, 0, 4, 4}},   {{-5, -2, 13, 9}, {0, 0, 4, 4}},  {{12, 1, 3, 8}, {0, 0, 4, 4}},
      {{0, 0, 16, 12}, {4, 0, 0, 4}},   {{3, 11, 14, 0}, {0, 4, 4, 0}},   {{-40, -40, 40, 40}, {1, 1, 3, 3}},
      {{5, 5, 12, 6}, {0, 2, 4, 3}},    {{0, 0, 7, 12}, {1, 0, 4, 4}},
  };
  for (const auto& c : cases) {
    std::vector<RowSpan> covered;
    StretchMaskedCover(w, h, c.dst, s.mask, s.sheet, c.from, runs, covered);
    Canvas canvas(w, h);
    StretchMasked(canvas.surface, c.dst, s.mask, s.sheet, c.from);
    std::vector<std::pair<int, int>> named, painted;
    for (const RowSpan& row : covered)
      for (int x = row.left; x < row.right; ++x) named.emplace_back(x, row.y);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (canvas.At(x, y) != kBackground) painted.emplace_back(x, y);
    std::sort(named.begin(), named.end(), [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    EXPECT_FALSE(painted.empty());
    EXPECT_EQ(named, painted) << c.dst.left << "," << c.dst.top << "," << c.dst.right << "," << c.dst.bottom;
  }
  const std::int32_t far[] = {INT32_MIN, -5, 0, 20, INT32_MAX};
  for (std::int32_t l : far)
    for (std::int32_t r : far)
      for (std::int32_t t : far)
        for (std::int32_t b : far) {
          std::vector<RowSpan> covered;
          StretchMaskedCover(w, h, PixelRect{l, t, r, b}, s.mask, s.sheet, PixelRect{0, 0, 4, 4}, runs, covered);
          for (const RowSpan& row : covered)
            ASSERT_TRUE(row.y >= 0 && row.y < h && row.left >= 0 && row.left < row.right && row.right <= w);
        }
}

// A copy that draws rows kept from earlier copies paints what a copy without them
// paints, and names the same rows: random copies of two sprites, each four times at
// other places (so rows are kept and found), in every direction, shrunk and enlarged,
// clipped or not, onto a patterned picture that the white mask pixels let through.
TEST(StretchMasked, RowsKeptFromEarlierCopiesPaintTheSame) {
  Sprite first, second;
  second.mask.bits = {1, 0, 0, 1,  //
                      0, 1, 1, 0,  //
                      0, 0, 0, 0,  //
                      1, 0, 1, 1};
  second.sheet.palette[0] = 0x00404040;  // a colour ORed under white
  const int w = 24, h = 20;
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> pos(-12, 26), pick(0, 5), which(0, 1);
  const int sizes[] = {3, 8, 9, -8, 13, 2};  // signed: a negative size mirrors
  const PixelRect sources[] = {{0, 0, 4, 4}, {4, 0, 0, 4}, {1, 1, 3, 4}, {0, 4, 4, 0}, {0, 0, 4, 4}, {3, 0, -1, 4}};
  ScaledRows kept;
  for (int n = 0; n < 4000; ++n) {
    // Each copy four times in a row, at other places.
    const int choice = n / 4;
    std::mt19937 same(static_cast<std::uint32_t>(choice));
    const Sprite& s = which(same) == 0 ? first : second;
    const int across = sizes[pick(same)], down = sizes[pick(same)];
    const PixelRect from = sources[pick(same)];
    const int left = pos(rng), top = pos(rng);
    const PixelRect dst{left, top, left + across, top + down};
    Canvas plain(w, h), fast(w, h);
    for (std::size_t i = 0; i < plain.store.size(); ++i) plain.store[i] = fast.store[i] = 0x00010307u * static_cast<std::uint32_t>(i);
    std::vector<RowSpan> plainRows, fastRows;
    StretchMasked(plain.surface, dst, s.mask, s.sheet, from, &plainRows);
    StretchMasked(fast.surface, dst, s.mask, s.sheet, from, &fastRows, &kept);
    ASSERT_EQ(fast.store, plain.store) << n;
    ASSERT_EQ(fastRows.size(), plainRows.size()) << n;
    for (std::size_t i = 0; i < plainRows.size(); ++i) {
      ASSERT_EQ(fastRows[i].y, plainRows[i].y) << n;
      ASSERT_EQ(fastRows[i].left, plainRows[i].left) << n;
      ASSERT_EQ(fastRows[i].right, plainRows[i].right) << n;
    }
  }
}

// Kept rows are what a copy at the same size and columns draws: rows are read from the
// bitmaps again only once the size changes. (Bitmaps must not change while rows of
// them are kept; changing one here shows which copies read it.)
TEST(StretchMasked, KeptRowsServeCopiesOfTheSameSizeElsewhere) {
  Sprite s;
  ScaledRows kept;
  Canvas canvas(30, 30);
  StretchMasked(canvas.surface, PixelRect{1, 1, 9, 9}, s.mask, s.sheet, PixelRect{0, 0, 4, 4}, nullptr, &kept);
  const std::uint32_t before = s.Color(0, 0);
  s.sheet.palette[s.sheet.index[0]] = 0x00ABCDEF;
  StretchMasked(canvas.surface, PixelRect{12, 5, 20, 13}, s.mask, s.sheet, PixelRect{0, 0, 4, 4}, nullptr, &kept);
  EXPECT_EQ(canvas.At(12, 5), before);  // the same size: the kept row
  StretchMasked(canvas.surface, PixelRect{1, 18, 10, 27}, s.mask, s.sheet, PixelRect{0, 0, 4, 4}, nullptr, &kept);
  EXPECT_EQ(canvas.At(1, 18), 0x00ABCDEFu);  // another size: read anew
}

TEST(StretchMasked, RejectsIncompleteBitmaps) {
  Sprite s;
  s.mask.bits.pop_back();
  Canvas canvas(8, 8);
  StretchMasked(canvas.surface, PixelRect{0, 0, 8, 8}, s.mask, s.sheet, PixelRect{0, 0, 4, 4});
  for (std::uint32_t p : canvas.store) ASSERT_EQ(p, kBackground);
}

}  // namespace
}  // namespace sq
