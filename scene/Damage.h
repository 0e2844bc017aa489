// What a frame drew, exactly, and what the screen must take of it. The next frame
// erases exactly what this one drew (its streaks painted again in the background
// colour, its sprites' painted rows and its text rectangles filled), and the platform
// shows a short list of rectangles holding every pixel either frame drew, while the
// pixels on screen stay those of a full clear and copy.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "scene/Raster.h"
#include "scene/SpriteCover.h"
#include "scene/Surface.h"

namespace sq {

// Rows are shown in bands of 8.
inline constexpr std::int32_t kBandShift = 3;

class DrawnShapes {
 public:
  // Empties the record for a surface of this size (rectangles are clipped to it).
  void Resize(std::int32_t width, std::int32_t height);
  void Clear();
  // Everything: a new buffer, whose pixels are not yet known.
  void MarkAll() { all_ = true; }
  bool All() const { return all_; }

  // A streak DrawLine painted from (x0, y0) to (x1, y1) as `walk`.
  void MarkLine(const LineWalk& walk, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
  // A rectangle that may have changed; it may lie partly or wholly outside the surface.
  void Mark(PixelRect r);
  // Where StretchMasked records the rows of a sprite it painted (on the surface).
  std::vector<RowSpan>* PaintedRows() {
    rowsGrouped_ = false;  // rows may come
    return all_ ? nullptr : &rows_;
  }

  // Paints everything recorded with the background pixel; with a cover, the sprites'
  // rows leave out what this frame's sprites will paint over.
  void Erase(Surface& surface, std::uint32_t background, const SpriteCover* cover = nullptr) const;

  // Calls f(PixelRect) for the bounds of each shape on the surface (the whole surface
  // once when everything is marked).
  template <typename F>
  void ForEachBounds(F&& f) const {
    if (all_) {
      if (width_ > 0 && height_ > 0) f(PixelRect{0, 0, width_, height_});
      return;
    }
    for (const Line& line : lines_) f(line.bounds);
    for (const PixelRect& r : rects_) f(r);
    if (!rowsGrouped_) GroupRows();
    for (const PixelRect& r : rowGroups_) f(r);
  }

  // The smallest rectangle holding every shape (empty when there is none).
  PixelRect Bounds() const;

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

 private:
  struct Line {
    LineWalk walk;
    PixelRect bounds;
  };
  std::int32_t width_ = 0, height_ = 0;
  std::vector<Line> lines_;
  std::vector<PixelRect> rects_;
  // A sprite's rows, one rectangle for the rows that follow each other in a band:
  // worked out once, when first asked for (each frame's record is asked four times).
  void GroupRows() const;

  std::vector<RowSpan> rows_;
  mutable std::vector<PixelRect> rowGroups_;
  mutable bool rowsGrouped_ = false;
  bool all_ = false;
};

// The rectangles a frame shows: the bounds of what the last and this frame drew, cut
// into bands of rows and merged along each band wherever one wider rectangle costs less
// to show than two (each rectangle shown costs about kRectCost pixels of copying). The
// result is in the banded form X11 regions take as they are: sorted by top then left,
// one top and height per band, never overlapping nor touching along a band.
// Measured in Xvfb at 1920x1080 (bench/saver_vs_scooter.sh, the shared-memory
// presenter): the X server's share follows the rectangles more than their pixels.
// Against these bands, X milliseconds a frame: single-row bands, which show a third
// fewer pixels (the stars alone: eight times fewer), 0.44 against 0.35 (the stars
// alone 0.30 against 0.25); one rectangle per band 0.42 against 0.26 and bands of 16
// rows 0.37 against 0.26 (the stars alone).
class ChangedRects {
 public:
  static constexpr std::int64_t kRectCost = 1024;

  void Resize(std::int32_t width, std::int32_t height);
  void Build(const DrawnShapes& last, const DrawnShapes& current);

  std::span<const PixelRect> Rects() const { return rects_; }
  bool Empty() const { return rects_.empty(); }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

 private:
  struct Piece {
    std::int32_t left, right, top, bottom;
  };
  void AddBand(std::span<Piece> pieces);

  std::int32_t width_ = 0, height_ = 0;
  std::vector<std::uint32_t> bandEnd_;  // per band: end of its pieces, then filled
  std::vector<Piece> pieces_;
  std::vector<PixelRect> rects_;
};

}  // namespace sq
