// Filing the sprites' cover by row.
#include "scene/SpriteCover.h"

#include <algorithm>
#include <utility>

namespace sq {

void SpriteCover::Resize(std::int32_t height) {
  rows_.assign(static_cast<std::size_t>(std::max(height, 0)), Row{});
  // Every row of both characters: the spans never grow during a run.
  spans_.clear();
  spans_.reserve(static_cast<std::size_t>(kSpansPerRow) * rows_.size());
}

void SpriteCover::Clear() {
  for (const RowSpan& span : spans_)
    if (span.y >= 0 && static_cast<std::size_t>(span.y) < rows_.size()) rows_[static_cast<std::size_t>(span.y)].count = 0;
  spans_.clear();
}

void SpriteCover::Index() {
  for (const RowSpan& span : spans_) {
    if (span.y < 0 || static_cast<std::size_t>(span.y) >= rows_.size() || span.left >= span.right) continue;
    Row& row = rows_[static_cast<std::size_t>(span.y)];
    if (row.count == kSpansPerRow) continue;
    int i = row.count++;
    row.left[i] = span.left;
    row.right[i] = span.right;
    // Kept sorted by their left ends.
    for (; i > 0 && row.left[i - 1] > row.left[i]; --i) {
      std::swap(row.left[i - 1], row.left[i]);
      std::swap(row.right[i - 1], row.right[i]);
    }
  }
}

}  // namespace sq
