// Keeping and drawing the rows of a scaled sprite cell.
#include "scene/ScaledRows.h"

#include <algorithm>

namespace sq {

bool ScaledRows::Use(const Geometry& geometry) {
  if (using_ && geometry == geometry_) return true;
  using_ = false;
  open_ = -1;
  const std::uint64_t columns = geometry.xLast - geometry.xFirst + 1;
  // Offsets from the origin stay within 32 bits.
  if (geometry.sheet == nullptr || geometry.xFirst > geometry.xLast || columns > kMaxColumns ||
      std::min(columns, geometry.xSrcCount) > kMaxRuns || geometry.xLast > std::uint64_t{INT32_MAX} - 1)
    return false;
  geometry_ = geometry;
  using_ = true;
  const auto rows = static_cast<std::size_t>(std::max(geometry.sheet->height, 0));
  rows_.assign(rows, Row{});
  pixels_.clear();
  pieces_.clear();
  // The most any copy kept here can need: once for a sheet, not per frame.
  pixels_.reserve(rows * kMaxColumns);
  pieces_.reserve(rows * kMaxRuns);
  return true;
}

const ScaledRows::Row* ScaledRows::Find(std::int64_t first, std::int64_t last) const {
  if (!using_ || first < 0 || first >= static_cast<std::int64_t>(rows_.size())) return nullptr;
  const Row& row = rows_[static_cast<std::size_t>(first)];
  return row.known && row.last == last ? &row : nullptr;
}

void ScaledRows::BeginRow(std::int64_t first, std::int64_t last) {
  open_ = using_ && first >= 0 && first < static_cast<std::int64_t>(rows_.size()) ? first : -1;
  if (open_ < 0) return;
  rows_[static_cast<std::size_t>(open_)] = Row{false, last, static_cast<std::uint32_t>(pieces_.size()), 0, 0, 0};
}

void ScaledRows::AddOpaque(std::int64_t left, std::int64_t right, const std::uint32_t* pixels) {
  if (open_ < 0) return;
  pieces_.push_back(Piece{static_cast<std::int32_t>(left), static_cast<std::int32_t>(right - left),
                          static_cast<std::uint32_t>(pixels_.size()), true});
  pixels_.insert(pixels_.end(), pixels, pixels + (right - left));
}

void ScaledRows::AddOred(std::int64_t left, std::int32_t length, std::uint32_t color) {
  if (open_ < 0) return;
  pieces_.push_back(Piece{static_cast<std::int32_t>(left), length, color, false});
}

const ScaledRows::Row* ScaledRows::EndRow(std::int64_t spanLeft, std::int64_t spanRight) {
  if (open_ < 0) return nullptr;
  Row& row = rows_[static_cast<std::size_t>(open_)];
  open_ = -1;
  row.pieceCount = static_cast<std::uint32_t>(pieces_.size()) - row.piecesAt;
  row.spanLeft = static_cast<std::int32_t>(spanLeft);
  row.spanRight = static_cast<std::int32_t>(spanRight);
  row.known = true;
  return &row;
}

void ScaledRows::Draw(const Row& row, std::uint32_t* line, std::int64_t origin) const {
  const Piece* const end = pieces_.data() + row.piecesAt + row.pieceCount;
  for (const Piece* piece = pieces_.data() + row.piecesAt; piece != end; ++piece) {
    std::uint32_t* p = line + (origin + piece->left);
    if (piece->opaque) {
      const std::uint32_t* from = pixels_.data() + piece->value;
      std::copy(from, from + piece->length, p);
    } else {
      for (std::int32_t k = 0; k < piece->length; ++k) p[k] |= piece->value;
    }
  }
}

}  // namespace sq
