// The pixels this frame's sprites will paint whatever lies beneath them, row by row,
// known before the frame draws anything: the erase of the last frame's sprites leaves
// them alone, as the new sprites paint them over anyway.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/Raster.h"

namespace sq {

class SpriteCover {
 public:
  // Spans a row keeps: one per character. Further ones are left out, which only
  // erases more.
  static constexpr int kSpansPerRow = 2;

  // Empties the cover for a surface this many rows high.
  void Resize(std::int32_t height);
  // Empties the cover (only the rows that held spans are touched).
  void Clear();
  // Where StretchMaskedCover appends this frame's spans, rows inside the surface; then
  // Index() files them by row.
  std::vector<RowSpan>& Spans() { return spans_; }
  void Index();

  // Calls fill(left, right) for each part of [left, right) on row y (inside the surface)
  // that the cover leaves out, left to right.
  template <typename F>
  void ForEachUncovered(std::int32_t y, std::int32_t left, std::int32_t right, F&& fill) const {
    const Row& row = rows_[static_cast<std::size_t>(y)];
    for (int i = 0; i < row.count && left < right; ++i) {
      if (row.left[i] > left) fill(left, row.left[i] < right ? row.left[i] : right);
      if (row.right[i] > left) left = row.right[i];
    }
    if (left < right) fill(left, right);
  }

 private:
  struct Row {
    int count = 0;
    std::int32_t left[kSpansPerRow] = {};  // sorted by left
    std::int32_t right[kSpansPerRow] = {};
  };
  std::vector<Row> rows_;
  std::vector<RowSpan> spans_;
};

}  // namespace sq
