// Which parts of the back buffer a frame changed, on a coarse grid of tiles. The next
// frame clears only what this one drew, and the platform shows only what changed in
// either, while the pixels on screen stay those of a full clear and copy.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "scene/Surface.h"

namespace sq {

class DamageGrid {
 public:
  static constexpr std::int32_t kTileShift = 4;  // 16x16 pixel tiles: short streaks dirty little
  static constexpr std::int32_t kTile = 1 << kTileShift;

  void Resize(std::int32_t width, std::int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    columns_ = (width_ + kTile - 1) >> kTileShift;
    rows_ = (height_ + kTile - 1) >> kTileShift;
    tiles_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    all_ = false;
  }

  void Clear() {
    std::fill(tiles_.begin(), tiles_.end(), 0);
    all_ = false;
  }
  void MarkAll() { all_ = true; }
  bool All() const { return all_; }

  // Marks every tile that the rectangle touches; the rectangle may lie partly or
  // wholly outside the grid.
  void Mark(PixelRect r) {
    if (all_) return;
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, width_);
    r.bottom = std::min(r.bottom, height_);
    if (r.Empty()) return;
    const std::int32_t c0 = r.left >> kTileShift, c1 = (r.right - 1) >> kTileShift;
    const std::int32_t r0 = r.top >> kTileShift, r1 = (r.bottom - 1) >> kTileShift;
    for (std::int32_t row = r0; row <= r1; ++row) {
      std::uint8_t* line = &tiles_[static_cast<std::size_t>(row) * columns_];
      std::fill(line + c0, line + c1 + 1, std::uint8_t{1});
    }
  }

  // Adds another grid of the same size.
  void Merge(const DamageGrid& other) {
    if (other.all_) all_ = true;
    if (all_) return;
    for (std::size_t i = 0; i < tiles_.size() && i < other.tiles_.size(); ++i) tiles_[i] |= other.tiles_[i];
  }

  // Calls f(PixelRect) for each run of marked tiles along a tile row, clipped to the
  // buffer; once for the whole buffer when everything is marked.
  template <typename F>
  void ForEachRun(F&& f) const {
    if (all_) {
      if (width_ > 0 && height_ > 0) f(PixelRect{0, 0, width_, height_});
      return;
    }
    for (std::int32_t row = 0; row < rows_; ++row) {
      const std::uint8_t* line = &tiles_[static_cast<std::size_t>(row) * columns_];
      for (std::int32_t c = 0; c < columns_;) {
        if (!line[c]) {
          ++c;
          continue;
        }
        std::int32_t end = c + 1;
        while (end < columns_ && line[end]) ++end;
        f(PixelRect{c << kTileShift, row << kTileShift, std::min(end << kTileShift, width_),
                    std::min((row + 1) << kTileShift, height_)});
        c = end;
      }
    }
  }

  // The smallest rectangle holding every marked tile (empty when none is marked).
  PixelRect Bounds() const {
    PixelRect b{width_, height_, 0, 0};
    ForEachRun([&](const PixelRect& r) {
      b.left = std::min(b.left, r.left);
      b.top = std::min(b.top, r.top);
      b.right = std::max(b.right, r.right);
      b.bottom = std::max(b.bottom, r.bottom);
    });
    return b.Empty() ? PixelRect{} : b;
  }

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

 private:
  std::int32_t width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> tiles_;
  bool all_ = false;
};

}  // namespace sq
