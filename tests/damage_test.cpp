// What a frame drew and what it shows: erasing restores exactly the background, and
// the shown rectangles cover every drawn pixel in the banded form X11 regions take.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "scene/Damage.h"
#include "scene/Random.h"

namespace sq {
namespace {

constexpr std::uint32_t kBackground = 0x000080;

struct DamageTest : ::testing::Test {
  static constexpr std::int32_t kWidth = 300, kHeight = 200;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight, kBackground);
  Surface surface{pixels.data(), kWidth, kHeight, kWidth};
  RandomGenerator random;

  DamageTest() { random.Seed(7); }

  // Streaks of every direction and length, many reaching off the surface, and
  // rectangles partly and wholly outside it.
  void DrawSome(DrawnShapes& drawn, std::uint32_t pixel, int lines) {
    for (int i = 0; i < lines; ++i) {
      const std::int32_t x0 = random.Random(400) - 50, y0 = random.Random(300) - 50;
      const std::int32_t length = i % 10 == 0 ? 400 : 12;
      const std::int32_t x1 = x0 + random.Random(2 * length + 1) - length;
      const std::int32_t y1 = y0 + random.Random(2 * length + 1) - length;
      drawn.MarkLine(DrawLine(surface, x0, y0, x1, y1, pixel), x0, y0, x1, y1);
    }
    for (const PixelRect r : {PixelRect{-20, 150, 40, 260}, PixelRect{290, -5, 400, 3}, PixelRect{500, 10, 600, 20}}) {
      for (std::int32_t y = std::max(r.top, 0); y < std::min(r.bottom, kHeight); ++y)
        for (std::int32_t x = std::max(r.left, 0); x < std::min(r.right, kWidth); ++x) pixels[y * kWidth + x] = pixel;
      drawn.Mark(r);
    }
  }
  static bool Inside(const PixelRect& r, std::int32_t x, std::int32_t y) {
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
  }
};

TEST_F(DamageTest, ErasingPaintsBackExactlyWhatWasDrawn) {
  DrawnShapes drawn;
  drawn.Resize(kWidth, kHeight);
  DrawSome(drawn, 0xFFFFFF, 200);
  ASSERT_GT(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu), 1000);
  drawn.Erase(surface, kBackground);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBackground), kWidth * kHeight);

  // What is not recorded stays: a line drawn but never marked.
  drawn.Clear();
  drawn.MarkLine(DrawLine(surface, 10, 30, 50, 90, 0xFFFFFF), 10, 30, 50, 90);
  DrawLine(surface, 10, 10, 50, 20, 0xFFFFFF);
  drawn.Erase(surface, kBackground);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu), 40);
}

// The sprites' rows are erased except where the cover says the next sprites paint:
// spans overlapping, touching, out of order, past the row's ends, a third on one row
// (left out, so erased), and the cover emptied again for the next frame.
TEST_F(DamageTest, ErasingLeavesTheCoverOfTheNextSpritesAlone) {
  DrawnShapes drawn;
  drawn.Resize(kWidth, kHeight);
  SpriteCover cover;
  cover.Resize(kHeight);
  const struct {
    std::int32_t y, left, right;
    std::vector<std::pair<std::int32_t, std::int32_t>> cover;
    std::vector<std::pair<std::int32_t, std::int32_t>> erased;
  } rows[] = {
      {10, 20, 80, {}, {{20, 80}}},
      {11, 20, 80, {{30, 40}}, {{20, 30}, {40, 80}}},
      {12, 20, 80, {{60, 90}, {10, 30}}, {{30, 60}}},
      {13, 20, 80, {{30, 50}, {40, 60}}, {{20, 30}, {60, 80}}},
      {14, 20, 80, {{0, 300}}, {}},
      {15, 20, 80, {{30, 40}, {50, 60}, {65, 70}}, {{20, 30}, {40, 50}, {60, 80}}},
      {16, 20, 80, {{80, 90}, {5, 20}}, {{20, 80}}},
  };
  for (const auto& row : rows) {
    drawn.PaintedRows()->push_back(RowSpan{row.y, row.left, row.right});
    std::fill(surface.Row(row.y) + row.left, surface.Row(row.y) + row.right, 0xFFFFFFu);
    for (const auto& [left, right] : row.cover) cover.Spans().push_back(RowSpan{row.y, left, right});
  }
  cover.Index();
  drawn.Erase(surface, kBackground, &cover);
  for (const auto& row : rows)
    for (std::int32_t x = 0; x < kWidth; ++x) {
      const bool erased = std::any_of(row.erased.begin(), row.erased.end(),
                                      [x](const auto& span) { return span.first <= x && x < span.second; });
      const bool drawnThere = row.left <= x && x < row.right;
      ASSERT_EQ(surface.Row(row.y)[x], drawnThere && !erased ? 0xFFFFFFu : kBackground) << row.y << ", " << x;
    }
  // Emptied, the cover leaves nothing out.
  cover.Clear();
  cover.Index();
  drawn.Erase(surface, kBackground, &cover);
  for (const auto& row : rows)
    EXPECT_EQ(std::count(surface.Row(row.y), surface.Row(row.y) + kWidth, kBackground), kWidth) << row.y;
}

TEST_F(DamageTest, ShownRectanglesCoverBothFramesInBandedForm) {
  DrawnShapes last, current;
  last.Resize(kWidth, kHeight);
  current.Resize(kWidth, kHeight);
  ChangedRects changed;
  changed.Resize(kWidth, kHeight);
  DrawSome(last, 0x111111, 150);
  DrawSome(current, 0x222222, 150);
  changed.Build(last, current);

  const auto rects = changed.Rects();
  ASSERT_FALSE(rects.empty());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const PixelRect& r = rects[i];
    EXPECT_FALSE(r.Empty());
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= kWidth && r.bottom <= kHeight);
    if (i == 0) continue;
    const PixelRect& p = rects[i - 1];
    if (p.top == r.top) {
      EXPECT_EQ(p.bottom, r.bottom) << i;  // one height per band
      EXPECT_LT(p.right, r.left) << i;     // apart along the band
    } else {
      EXPECT_LE(p.bottom, r.top) << i;  // bands follow each other without overlap
    }
  }
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      if (pixels[y * kWidth + x] == kBackground) continue;
      ASSERT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) { return Inside(r, x, y); }))
          << x << "," << y;
    }
  }
}

// A sprite's rows are grouped when first asked for; rows painted after that (the next
// character of the frame) are in what is shown, and a cleared record shows nothing.
TEST_F(DamageTest, RowsPaintedAfterTheBoundsWereAskedForAreShown) {
  DrawnShapes drawn;
  drawn.Resize(kWidth, kHeight);
  drawn.PaintedRows()->push_back(RowSpan{10, 5, 20});
  EXPECT_EQ(drawn.Bounds(), (PixelRect{5, 10, 20, 11}));
  drawn.PaintedRows()->push_back(RowSpan{120, 40, 60});
  EXPECT_EQ(drawn.Bounds(), (PixelRect{5, 10, 60, 121}));
  drawn.Clear();
  EXPECT_TRUE(drawn.Bounds().Empty());
}

TEST_F(DamageTest, NeighboursMergeOnlyWhenOneRectangleCostsLess) {
  struct Case {
    PixelRect a, b;
    std::vector<PixelRect> shown;
  } cases[] = {
      // Two one-row streaks 10 columns apart: one rectangle.
      {{10, 5, 20, 6}, {30, 5, 40, 6}, {{10, 5, 40, 6}}},
      // Far apart along a full band: the columns between cost more than a rectangle.
      {{0, 0, 10, 8}, {200, 0, 210, 8}, {{0, 0, 10, 8}, {200, 0, 210, 8}}},
      // Touching: always one.
      {{0, 0, 10, 8}, {10, 0, 20, 8}, {{0, 0, 20, 8}}},
      // A band shares one top and height; the next band starts at row 8.
      {{0, 1, 5, 2}, {250, 5, 255, 10}, {{0, 1, 5, 8}, {250, 1, 255, 8}, {250, 8, 255, 10}}},
  };
  for (const Case& c : cases) {
    DrawnShapes last, current;
    last.Resize(kWidth, kHeight);
    current.Resize(kWidth, kHeight);
    last.Mark(c.a);
    current.Mark(c.b);
    ChangedRects changed;
    changed.Resize(kWidth, kHeight);
    changed.Build(last, current);
    std::vector<PixelRect> shown(changed.Rects().begin(), changed.Rects().end());
    ASSERT_EQ(shown.size(), c.shown.size()) << c.b.left;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].left, c.shown[i].left);
      EXPECT_EQ(shown[i].top, c.shown[i].top);
      EXPECT_EQ(shown[i].right, c.shown[i].right);
      EXPECT_EQ(shown[i].bottom, c.shown[i].bottom);
    }
  }
}

TEST_F(DamageTest, ANewBufferIsShownWholeAndNothingDrawnShowsNothing) {
  DrawnShapes last, current;
  last.Resize(kWidth, kHeight);
  current.Resize(kWidth, kHeight);
  ChangedRects changed;
  changed.Resize(kWidth, kHeight);
  changed.Build(last, current);
  EXPECT_TRUE(changed.Empty());

  // Equal end points paint nothing; shapes wholly off the surface are dropped.
  current.MarkLine(DrawLine(surface, 5, 5, 5, 5, 0xFFFFFF), 5, 5, 5, 5);
  current.Mark(PixelRect{-50, -50, 0, 10});
  changed.Build(last, current);
  EXPECT_TRUE(changed.Empty());

  last.MarkAll();
  std::fill(pixels.begin(), pixels.end(), 0xDEADBEEF);
  last.Erase(surface, kBackground);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBackground), kWidth * kHeight);
  changed.Build(last, current);
  ASSERT_EQ(changed.Rects().size(), 1u);
  EXPECT_EQ(changed.Rects()[0].right, kWidth);
  EXPECT_EQ(changed.Rects()[0].bottom, kHeight);
}

}  // namespace
}  // namespace sq
