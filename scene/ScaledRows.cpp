// Keeping and drawing the rows of a scaled sprite cell.
#include "scene/ScaledRows.h"

#include <algorithm>

namespace sq {

// A copy calls this first, then looks up each row group with Find. On a miss it records the group
// through BeginRow, AddOpaque or AddOred, and EndRow, and Draw replays either result. Rows hold
// only offsets into the shared pieces_ and pixels_, so all three are emptied together when the
// geometry changes. A refused geometry leaves using_ false, which makes Find miss and BeginRow
// open nothing, so the later calls need no check of their own.
bool ScaledRows::Use(const Geometry& geometry) {
  if (using_ && geometry == geometry_) return true;
  using_ = false;
  piecesReady_ = false;
  open_ = -1;
  if (geometry.sheet == nullptr) return false;
  const auto rows = static_cast<std::size_t>(std::max(geometry.sheet->height, 0));
  Reserve(rows);
  // Inclusive ends: 10 to 19 gives 10 columns. With xFirst beyond xLast the unsigned result is
  // meaningless, so the test below checks that order first.
  const std::uint64_t columns = geometry.xLast - geometry.xFirst + 1;
  // Offsets from the origin stay within 32 bits.
  if (geometry.xFirst > geometry.xLast || columns > kMaxColumns || std::min(columns, geometry.xSrcCount) > kMaxRuns ||
      geometry.xLast > std::uint64_t{INT32_MAX} - 1)
    return false;
  geometry_ = geometry;
  using_ = true;
  rows_.assign(rows, Row{});
  pixels_.clear();
  pieces_.clear();
  // 64 source columns drawn over 200 qualify; 200 drawn over 400 do not, being more than kMaxRuns.
  piecesReady_ = geometry.xDstCount >= geometry.xSrcCount && geometry.xSrcCount <= kMaxRuns;
  if (piecesReady_) FindSourcePieces();
  return true;
}

void ScaledRows::Reserve(std::size_t rows) {
  // The most any copy kept here can need, taken at the first copy of a sheet.
  rows_.reserve(rows);
  sourceRowAt_.reserve(rows + 1);
  pixels_.reserve(rows * kMaxColumns);
  pieces_.reserve(rows * kMaxRuns);
  sourcePieces_.reserve(rows * kMaxRuns);
}

void ScaledRows::FindSourcePieces() {
  const MaskBitmap& mask = *geometry_.mask;
  const IndexedBitmap& sheet = *geometry_.sheet;
  // The source columns the copy reads, within the bitmap.
  const std::int64_t far = geometry_.xSrcOrigin + geometry_.xSrcDir * static_cast<std::int64_t>(geometry_.xSrcCount - 1);
  // A mirrored copy reads downwards: origin 127, direction -1 and 64 columns give far 64, hence
  // first 64 and last 127. A range wholly off the sheet ends with first > last, and each row gets
  // no pieces.
  const std::int64_t first = std::max<std::int64_t>(std::min(geometry_.xSrcOrigin, far), 0);
  const std::int64_t last = std::min<std::int64_t>(std::max(geometry_.xSrcOrigin, far), sheet.width - 1);
  // The destination size is not compared, so resizing the same cell reuses the pieces. Bitmaps are
  // compared by address, not by content.
  if (&mask == piecesMask_ && &sheet == piecesSheet_ && first == piecesFirst_ && last == piecesLast_) return;
  piecesMask_ = &mask;
  piecesSheet_ = &sheet;
  piecesFirst_ = first;
  piecesLast_ = last;
  const auto rows = static_cast<std::size_t>(std::max(sheet.height, 0));
  sourceRowAt_.assign(rows + 1, 0);
  sourcePieces_.clear();
  for (std::size_t row = 0; row < rows; ++row) {
    const std::size_t at = row * static_cast<std::size_t>(sheet.width);
    for (std::int64_t c = first; c <= last; ++c) {
      const bool white = mask.bits[at + static_cast<std::size_t>(c)] != 0;
      const auto column = static_cast<std::int32_t>(c);
      if (!white) {
        // The sourceRowAt_ test keeps runs within their row: without it, a run ending at column 4
        // on the row above would absorb a black pixel at column 5 here.
        if (!sourcePieces_.empty() && sourceRowAt_[row] < sourcePieces_.size() && sourcePieces_.back().opaque &&
            sourcePieces_.back().last == column - 1) {
          sourcePieces_.back().last = column;
        } else {
          sourcePieces_.push_back(SourcePiece{column, column, true});
        }
      } else if ((sheet.palette[sheet.index[at + static_cast<std::size_t>(c)]] & 0x00FFFFFFu) != 0) {
        // White pixels stay single because each carries its own colour; a black one is dropped,
        // since ORing 0 changes nothing.
        sourcePieces_.push_back(SourcePiece{column, column, false});
      }
    }
    sourceRowAt_[row + 1] = static_cast<std::uint32_t>(sourcePieces_.size());
  }
}

std::span<const ScaledRows::SourcePiece> ScaledRows::SourcePieces(std::int64_t row) const {
  // sourceRowAt_ has one entry more than there are rows, so with 64 rows, row 63 passes and 64
  // gives an empty span.
  if (row < 0 || static_cast<std::size_t>(row) + 1 >= sourceRowAt_.size()) return {};
  const std::uint32_t begin = sourceRowAt_[static_cast<std::size_t>(row)];
  const std::uint32_t end = sourceRowAt_[static_cast<std::size_t>(row) + 1];
  return {sourcePieces_.data() + begin, end - begin};
}

const ScaledRows::Row* ScaledRows::Find(std::int64_t first, std::int64_t last) const {
  if (!using_ || first < 0 || first >= static_cast<std::int64_t>(rows_.size())) return nullptr;
  const Row& row = rows_[static_cast<std::size_t>(first)];
  return row.known && row.last == last ? &row : nullptr;
}

void ScaledRows::BeginRow(std::int64_t first, std::int64_t last) {
  open_ = using_ && first >= 0 && first < static_cast<std::int64_t>(rows_.size()) ? first : -1;
  if (open_ < 0) return;
  // known stays false until EndRow, so Find cannot return a half-recorded group. Its pieces must
  // be contiguous, so only one group is open at a time.
  rows_[static_cast<std::size_t>(open_)] = Row{false, last, static_cast<std::uint32_t>(pieces_.size()), 0, 0, 0};
}

void ScaledRows::AddOpaque(std::int64_t left, std::int64_t right, const std::uint32_t* pixels) {
  if (open_ < 0) return;
  // The offset is taken before the pixels are appended, so it names the first of them.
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
  // Pieces added since BeginRow: a start of 12 and a size of 15 give 3.
  row.pieceCount = static_cast<std::uint32_t>(pieces_.size()) - row.piecesAt;
  row.spanLeft = static_cast<std::int32_t>(spanLeft);
  row.spanRight = static_cast<std::int32_t>(spanRight);
  row.known = true;
  return &row;
}

void ScaledRows::Draw(const Row& row, std::uint32_t* line, std::int64_t origin) const {
  const Piece* const end = pieces_.data() + row.piecesAt + row.pieceCount;
  for (const Piece* piece = pieces_.data() + row.piecesAt; piece != end; ++piece) {
    // Nothing is clipped here: `origin` must put the kept columns on the surface row. `left` may
    // be negative, so origin 100 and left -8 start at column 92.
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
