// Recording and erasing what a frame drew, and the banded rectangles a frame shows.
#include "scene/Damage.h"

#include <algorithm>

#include "scene/Scene.h"

namespace sq {

namespace {

// The part of [lo, hi) inside [0, size), hi computed in 64 bits.
bool ClipSpan(std::int64_t lo, std::int64_t hi, std::int32_t size, std::int32_t& outLo, std::int32_t& outHi) {
  lo = std::max<std::int64_t>(lo, 0);
  hi = std::min<std::int64_t>(hi, size);
  if (lo >= hi) return false;
  outLo = static_cast<std::int32_t>(lo);
  outHi = static_cast<std::int32_t>(hi);
  return true;
}

// A frame's sprites and text: two characters, the ticker and the readout, with room.
constexpr std::size_t kRectsPerFrame = 16;

}  // namespace

void DrawnShapes::Resize(std::int32_t width, std::int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // One streak per star at most: the record never grows during a run.
  lines_.reserve(kStarSlots);
  rects_.reserve(kRectsPerFrame);
  // Two characters' rows, each possibly in two batches of columns.
  rows_.reserve(4 * static_cast<std::size_t>(height_));
  rowGroups_.reserve(rows_.capacity());
  Clear();
}

void DrawnShapes::Clear() {
  lines_.clear();
  rects_.clear();
  rows_.clear();
  rowGroups_.clear();
  rowsGrouped_ = true;
  all_ = false;
}

void DrawnShapes::MarkLine(const LineWalk& walk, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                           std::int32_t y1) {
  if (all_ || walk.count == 0) return;
  // The painted pixels lie between the end points; a walk that painted any lies on the surface.
  PixelRect bounds;
  if (!ClipSpan(std::min(x0, x1), std::int64_t{std::max(x0, x1)} + 1, width_, bounds.left, bounds.right) ||
      !ClipSpan(std::min(y0, y1), std::int64_t{std::max(y0, y1)} + 1, height_, bounds.top, bounds.bottom))
    return;
  lines_.push_back(Line{walk, bounds});
}

void DrawnShapes::Mark(PixelRect r) {
  if (all_) return;
  PixelRect clipped;
  if (!ClipSpan(r.left, r.right, width_, clipped.left, clipped.right) ||
      !ClipSpan(r.top, r.bottom, height_, clipped.top, clipped.bottom))
    return;
  rects_.push_back(clipped);
}

void DrawnShapes::Erase(Surface& surface, std::uint32_t background, const SpriteCover* cover) const {
  const auto fill = [&](const PixelRect& r) {
    for (std::int32_t y = r.top; y < r.bottom; ++y) std::fill(surface.Row(y) + r.left, surface.Row(y) + r.right, background);
  };
  if (all_) {
    fill(PixelRect{0, 0, std::min(width_, surface.width), std::min(height_, surface.height)});
    return;
  }
  for (const Line& line : lines_) PaintWalk(surface, line.walk, background);
  for (const PixelRect& r : rects_) fill(r);
  if (cover == nullptr) {
    for (const RowSpan& row : rows_) std::fill(surface.Row(row.y) + row.left, surface.Row(row.y) + row.right, background);
    return;
  }
  for (const RowSpan& row : rows_) {
    std::uint32_t* line = surface.Row(row.y);
    cover->ForEachUncovered(row.y, row.left, row.right,
                            [&](std::int32_t left, std::int32_t right) { std::fill(line + left, line + right, background); });
  }
}

void DrawnShapes::GroupRows() const {
  rowGroups_.clear();
  PixelRect group;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const RowSpan& row = rows_[i];
    if (i > 0 && (row.y >> kBandShift) == (group.top >> kBandShift) &&
        (row.y + 1 == group.top || row.y == group.bottom)) {
      group = PixelRect{std::min(group.left, row.left), std::min(group.top, row.y), std::max(group.right, row.right),
                        std::max(group.bottom, row.y + 1)};
      continue;
    }
    if (i > 0) rowGroups_.push_back(group);
    group = PixelRect{row.left, row.y, row.right, row.y + 1};
  }
  if (!rows_.empty()) rowGroups_.push_back(group);
  rowsGrouped_ = true;
}

PixelRect DrawnShapes::Bounds() const {
  PixelRect b{width_, height_, 0, 0};
  ForEachBounds([&](const PixelRect& r) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  });
  return b.Empty() ? PixelRect{} : b;
}

void ChangedRects::Resize(std::int32_t width, std::int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  const std::int32_t bands = (height_ + (1 << kBandShift) - 1) >> kBandShift;
  bandEnd_.assign(static_cast<std::size_t>(bands) + 1, 0);
  // Two frames of streaks, most within a band or two, and the rectangles over every band.
  pieces_.reserve(4 * static_cast<std::size_t>(kStarSlots) + 4 * kRectsPerFrame * static_cast<std::size_t>(bands));
  rects_.reserve(pieces_.capacity());
  rects_.clear();
}

void ChangedRects::Build(const DrawnShapes& last, const DrawnShapes& current) {
  rects_.clear();
  if (width_ <= 0 || height_ <= 0) return;
  if (last.All() || current.All()) {
    rects_.push_back(PixelRect{0, 0, width_, height_});
    return;
  }

  // A counting sort of the shapes' bounds into bands: count, then place each piece.
  std::fill(bandEnd_.begin(), bandEnd_.end(), 0u);
  const auto count = [&](const PixelRect& r) {
    for (std::int32_t band = r.top >> kBandShift; band <= (r.bottom - 1) >> kBandShift; ++band) ++bandEnd_[band + 1];
  };
  last.ForEachBounds(count);
  current.ForEachBounds(count);
  for (std::size_t band = 1; band < bandEnd_.size(); ++band) bandEnd_[band] += bandEnd_[band - 1];
  pieces_.resize(bandEnd_.back());
  // bandEnd_[band] now starts band's pieces; placing them moves it to their end.
  const auto place = [&](const PixelRect& r) {
    for (std::int32_t band = r.top >> kBandShift; band <= (r.bottom - 1) >> kBandShift; ++band) {
      const std::int32_t top = std::max(r.top, band << kBandShift);
      const std::int32_t bottom = std::min(r.bottom, (band + 1) << kBandShift);
      pieces_[bandEnd_[band]++] = Piece{r.left, r.right, top, bottom};
    }
  };
  last.ForEachBounds(place);
  current.ForEachBounds(place);

  std::uint32_t begin = 0;
  for (std::size_t band = 0; band + 1 < bandEnd_.size(); ++band) {
    const std::uint32_t end = bandEnd_[band];
    if (end > begin) AddBand(std::span<Piece>(pieces_.data() + begin, end - begin));
    begin = end;
  }
}

void ChangedRects::AddBand(std::span<Piece> pieces) {
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.left < b.left; });
  std::int32_t top = pieces.front().top, bottom = pieces.front().bottom;
  for (const Piece& p : pieces) {
    top = std::min(top, p.top);
    bottom = std::max(bottom, p.bottom);
  }
  // Two neighbours become one when the columns between them cost less than a rectangle.
  const std::int64_t widestGap = kRectCost / (bottom - top);
  std::int32_t left = pieces.front().left, right = pieces.front().right;
  for (const Piece& p : pieces.subspan(1)) {
    if (p.left - std::int64_t{right} <= widestGap) {
      right = std::max(right, p.right);
      continue;
    }
    rects_.push_back(PixelRect{left, top, right, bottom});
    left = p.left;
    right = p.right;
  }
  rects_.push_back(PixelRect{left, top, right, bottom});
}

}  // namespace sq
