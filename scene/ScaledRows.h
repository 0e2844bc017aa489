// The rows of a sprite cell as one masked copy worked them out, kept for the next copy
// of the same cell at the same size. A character moves on every frame but changes its
// size or turns only now and then; a kept row costs a few copies instead of a lookup
// per source pixel. A row keeps what does not depend on what lies beneath: the colours
// its black mask pixels paint, and the coloured runs of its white ones (ORed onto the
// picture), with columns counted from the copy's horizontal origin. Its memory is
// taken once, at the first copy: a frame allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "scene/Sprite.h"

namespace sq {

class ScaledRows {
 public:
  // Copies wider than this, or of more runs of columns, are not kept.
  static constexpr std::uint64_t kMaxColumns = 1024;
  static constexpr std::uint64_t kMaxRuns = 128;

  // Everything a row's content depends on, except where the copy lies: the bitmaps,
  // the source rectangle, the scale and direction of each axis, and which columns lie
  // on the surface.
  struct Geometry {
    const MaskBitmap* mask = nullptr;
    const IndexedBitmap* sheet = nullptr;
    std::int64_t xSrcOrigin = 0, xSrcDir = 0, xDstDir = 0;
    std::uint64_t xSrcCount = 0, xDstCount = 0, xFirst = 0, xLast = 0;
    std::int64_t ySrcOrigin = 0, ySrcDir = 0, yDstDir = 0;
    std::uint64_t ySrcCount = 0, yDstCount = 0;
    bool operator==(const Geometry&) const = default;
  };

  // A row group, by its first source row.
  struct Row {
    bool known = false;
    std::int64_t last = 0;  // the group's last source row
    std::uint32_t piecesAt = 0, pieceCount = 0;
    std::int32_t spanLeft = 0, spanRight = 0;  // the columns it changes, from the origin
  };

  // Starts a copy with this geometry: the rows kept stay only when it is the same.
  // False when copies of this geometry are not kept (then nothing is kept). The
  // bitmaps must not change while rows of them are kept.
  bool Use(const Geometry& geometry);

  // The kept row group [first, last], or null.
  const Row* Find(std::int64_t first, std::int64_t last) const;

  // Keeps a row group: BeginRow, then its pieces along the row, then EndRow. Columns
  // are counted from the copy's origin; an opaque piece's pixels are read from
  // `pixels`, its first pixel first. EndRow gives the row kept, or null.
  void BeginRow(std::int64_t first, std::int64_t last);
  void AddOpaque(std::int64_t left, std::int64_t right, const std::uint32_t* pixels);
  void AddOred(std::int64_t left, std::int32_t length, std::uint32_t color);
  const Row* EndRow(std::int64_t spanLeft, std::int64_t spanRight);

  // Draws a kept row group onto a surface row, the copy's origin at column `origin`.
  void Draw(const Row& row, std::uint32_t* line, std::int64_t origin) const;

  // A source row's pixels that change the picture, in the source columns the copy
  // reads, left to right: runs of black mask pixels, and single white ones whose colour
  // is not black. They depend only on the bitmaps and those columns, so they are worked
  // out for every row at an enlarging copy of other columns (another cell or direction),
  // and drawn from wherever a row is not kept.
  struct SourcePiece {
    std::int32_t first = 0, last = 0;  // columns
    bool opaque = false;
  };
  // Whether the copy started last has them: it enlarges, from at most kMaxRuns columns.
  bool HasSourcePieces() const { return using_ && piecesReady_; }
  std::span<const SourcePiece> SourcePieces(std::int64_t row) const;

 private:
  struct Piece {
    std::int32_t left = 0, length = 0;  // from the origin
    std::uint32_t value = 0;            // opaque: where its pixels start; ORed: the colour
    bool opaque = false;
  };

  void Reserve(std::size_t rows);
  void FindSourcePieces();

  Geometry geometry_;
  bool using_ = false;
  // The source pieces of each row (rows + 1 starts), for these bitmaps and columns.
  const MaskBitmap* piecesMask_ = nullptr;
  const IndexedBitmap* piecesSheet_ = nullptr;
  std::int64_t piecesFirst_ = 0, piecesLast_ = -1;
  bool piecesReady_ = false;
  std::vector<std::uint32_t> sourceRowAt_;
  std::vector<SourcePiece> sourcePieces_;
  std::vector<Row> rows_;  // one per source row of the sheet
  std::vector<std::uint32_t> pixels_;
  std::vector<Piece> pieces_;
  std::int64_t open_ = -1;  // the row group being kept
};

}  // namespace sq
