// The masked stretching copy. Each axis walks its destination pixels in order and
// keeps the source group of the current pixel with an error term, started from a
// closed form at the first pixel on the surface; nothing off the surface is visited.
#include "scene/Raster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace sq {

namespace {

// The source group of each destination pixel along one axis. Groups are indices j
// into the source walk (0 .. S - 1); enlarging gives groups of one.
class GroupWalk {
 public:
  GroupWalk(std::uint64_t s, std::uint64_t d, bool dropLast)
      : s_(s), d_(d), shrink_(d < s), dropLast_(dropLast && d == 1 && s >= 2),
        c_(shrink_ ? 2 * s - d : s - 1), qStep_((2 * s) / (2 * d)), rStep_((2 * s) % (2 * d)) {}

  void Start(std::uint64_t d) {
    if (dropLast_) {
      first = 0;
      last = s_ - 2;
      return;
    }
    Floor(d, last, rem_);
    if (!shrink_) {
      first = last;
    } else if (d == 0) {
      first = 0;
    } else {
      std::uint64_t previous, unused;
      Floor(d - 1, previous, unused);
      first = previous + 1;
    }
  }

  void Next() {
    const std::uint64_t previousLast = last;
    last += qStep_;
    rem_ += rStep_;
    if (rem_ >= 2 * d_) {
      rem_ -= 2 * d_;
      ++last;
    }
    first = shrink_ ? previousLast + 1 : last;
  }

  std::uint64_t first = 0;
  std::uint64_t last = 0;

 private:
  // floor((2 s d + c) / (2 D)) and its remainder, exact for extents below 2^32.
  void Floor(std::uint64_t d, std::uint64_t& value, std::uint64_t& rem) const {
    const std::uint64_t p = s_ * d;
    const std::uint64_t n = 2 * (p % d_) + c_;
    value = p / d_ + n / (2 * d_);
    rem = n % (2 * d_);
  }

  std::uint64_t s_, d_;
  bool shrink_, dropLast_;
  std::uint64_t c_, qStep_, rStep_;
  std::uint64_t rem_ = 0;
};

// One axis of the copy: which destination indices lie on the surface and which
// source indices lie inside the bitmap.
struct Axis {
  std::int64_t dstOrigin = 0, dstDir = 1;
  std::int64_t srcOrigin = 0, srcDir = 1;
  std::uint64_t dstCount = 0, srcCount = 0;
  std::uint64_t dFirst = 0, dLast = 0;  // visible destination indices
  std::uint64_t jFirst = 0, jLast = 0;  // source indices inside the bitmap
  bool dropLast = false;

  // False when nothing of this axis can show.
  bool Set(std::int32_t dLo, std::int32_t dHi, std::int32_t sLo, std::int32_t sHi, std::int32_t surfaceSize,
           std::int32_t bitmapSize) {
    const std::int64_t dExtent = static_cast<std::int64_t>(dHi) - dLo;
    const std::int64_t sExtent = static_cast<std::int64_t>(sHi) - sLo;
    if (dExtent == 0 || sExtent == 0) return false;
    dstOrigin = dLo;
    dstDir = dExtent > 0 ? 1 : -1;
    dstCount = static_cast<std::uint64_t>(dExtent > 0 ? dExtent : -dExtent);
    srcOrigin = sLo;
    srcDir = sExtent > 0 ? 1 : -1;
    srcCount = static_cast<std::uint64_t>(sExtent > 0 ? sExtent : -sExtent);
    dropLast = dExtent > 0 && sExtent > 0;
    return Clip(dstOrigin, dstDir, dstCount, surfaceSize, dFirst, dLast) &&
           Clip(srcOrigin, srcDir, srcCount, bitmapSize, jFirst, jLast);
  }

  // The indices k < count whose position origin + dir * k lies in [0, size).
  static bool Clip(std::int64_t origin, std::int64_t dir, std::uint64_t count, std::int64_t size,
                   std::uint64_t& first, std::uint64_t& last) {
    std::int64_t lo = dir > 0 ? -origin : origin - (size - 1);
    std::int64_t hi = dir > 0 ? size - 1 - origin : origin;
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min<std::int64_t>(hi, static_cast<std::int64_t>(count) - 1);
    if (lo > hi) return false;
    first = static_cast<std::uint64_t>(lo);
    last = static_cast<std::uint64_t>(hi);
    return true;
  }

  // The source pixels [lo, hi] of a group, left out of the bitmap; false when none.
  bool SourceSpan(const GroupWalk& walk, std::int64_t& lo, std::int64_t& hi) const {
    const std::uint64_t a = std::max(walk.first, jFirst);
    const std::uint64_t b = std::min(walk.last, jLast);
    if (a > b) return false;
    const std::int64_t pa = srcOrigin + srcDir * static_cast<std::int64_t>(a);
    const std::int64_t pb = srcOrigin + srcDir * static_cast<std::int64_t>(b);
    lo = std::min(pa, pb);
    hi = std::max(pa, pb);
    return true;
  }
};

// Destination columns that show the same source columns: one source pixel repeated
// when enlarging, one destination pixel when shrinking. A run's value is worked out
// once per group of source rows.
struct Run {
  std::int64_t left = 0;    // leftmost destination column
  std::int32_t length = 0;  // destination columns
  std::int32_t srcLo = 0, srcHi = 0;  // source columns; srcLo > srcHi when all lie outside
  bool white = true;
  std::uint32_t color = 0;
};

// How many runs are worked out at a time, on the stack.
constexpr int kRunsAtOnce = 256;

// The AND of a block of mask pixels and of sheet colours. Inlined: it runs for every run
// of every group of rows.
[[gnu::always_inline]] inline void GroupValue(const MaskBitmap& mask, const IndexedBitmap& sheet, std::int64_t rowLo, std::int64_t rowHi, Run& run) {
  if (rowLo == rowHi && run.srcLo == run.srcHi) {
    // One source pixel, as every run of an enlarged sprite has.
    const std::size_t at = static_cast<std::size_t>(rowLo) * static_cast<std::size_t>(sheet.width) +
                           static_cast<std::size_t>(run.srcLo);
    run.white = mask.bits[at] != 0;
    run.color = 0x00FFFFFFu & sheet.palette[sheet.index[at]];
    return;
  }
  bool white = true;
  std::uint32_t color = 0x00FFFFFFu;
  for (std::int64_t r = rowLo; r <= rowHi; ++r) {
    const std::uint8_t* m = mask.bits.data() + r * sheet.width;
    const std::uint8_t* ix = sheet.index.data() + r * sheet.width;
    for (std::int32_t c = run.srcLo; c <= run.srcHi; ++c) {
      white = white && m[c] != 0;
      color &= sheet.palette[ix[c]];
    }
  }
  run.white = white;
  run.color = color;
}

// The work of a group of destination rows that show the same source rows: the first
// row draws every run; the rows after it copy its opaque segments (adjacent runs
// under black mask pixels) and OR again only the runs whose white mask pixels have a
// colour, the one part that depends on what lies beneath.
struct RowGroupPlan {
  struct Segment {
    std::int64_t left, right;  // destination columns, right exclusive
  };
  Segment opaque[kRunsAtOnce];
  int opaqueCount = 0;
  int ored[kRunsAtOnce];  // indices of runs
  int oredCount = 0;
  std::int64_t spanLeft = 0, spanRight = 0;  // the columns the group changes

  void Begin() {
    opaqueCount = oredCount = 0;
    spanLeft = INT64_MAX;
    spanRight = INT64_MIN;
  }

  // Run i, which changes pixels: ORed when its mask is white, copied when black.
  void Add(const Run& run, int i) {
    const std::int64_t right = run.left + run.length;
    spanLeft = std::min(spanLeft, run.left);
    spanRight = std::max(spanRight, right);
    if (run.white) {
      ored[oredCount++] = i;
      return;
    }
    // Runs follow each other along the row, either way.
    Segment* last = opaqueCount > 0 ? &opaque[opaqueCount - 1] : nullptr;
    if (last != nullptr && last->right == run.left) {
      last->right = right;
    } else if (last != nullptr && last->left == right) {
      last->left = run.left;
    } else {
      opaque[opaqueCount++] = Segment{run.left, right};
    }
  }
};

void DrawRun(std::uint32_t* line, const Run& run) {
  std::uint32_t* p = line + run.left;
  if (!run.white) {
    std::fill(p, p + run.length, run.color);
  } else if (run.color != 0) {
    for (std::int32_t k = 0; k < run.length; ++k) p[k] |= run.color;
  }
}

// The first row of a group of destination rows that show the source rows [rowLo, rowHi]:
// works out each run's value, draws the runs that change pixels and plans the rows after
// it, in one pass over the runs. A run of one source pixel (every run of an enlarged
// sprite) reads it through row pointers held here, not reloaded after each store.
void StartRowGroup(const MaskBitmap& mask, const IndexedBitmap& sheet, std::int64_t rowLo, std::int64_t rowHi,
                   Run* runs, int count, RowGroupPlan& plan, std::uint32_t* line) {
  const std::size_t rowStart = static_cast<std::size_t>(rowLo) * static_cast<std::size_t>(sheet.width);
  const std::uint8_t* const maskRow = mask.bits.data() + rowStart;
  const std::uint8_t* const indexRow = sheet.index.data() + rowStart;
  const std::uint32_t* const palette = sheet.palette.data();
  const bool oneRow = rowLo == rowHi;
  plan.Begin();
  for (int i = 0; i < count; ++i) {
    Run& run = runs[i];
    const std::int32_t srcLo = run.srcLo;
    if (srcLo > run.srcHi) continue;  // all outside the bitmap
    if (oneRow && srcLo == run.srcHi) {
      run.white = maskRow[srcLo] != 0;
      run.color = 0x00FFFFFFu & palette[indexRow[srcLo]];
    } else {
      GroupValue(mask, sheet, rowLo, rowHi, run);
    }
    const bool white = run.white;
    const std::uint32_t color = run.color;
    if (white && color == 0) continue;  // leaves what lies beneath
    plan.Add(run, i);
    std::uint32_t* const p = line + run.left;
    const std::int32_t length = run.length;
    if (white) {
      for (std::int32_t k = 0; k < length; ++k) p[k] |= color;
    } else {
      for (std::int32_t k = 0; k < length; ++k) p[k] = color;
    }
  }
}

// Keeps the row group just started on `line` (see ScaledRows).
const ScaledRows::Row* KeepRowGroup(ScaledRows& kept, std::int64_t rowLo, std::int64_t rowHi, const Run* runs,
                                    const RowGroupPlan& plan, const std::uint32_t* line, std::int64_t origin) {
  kept.BeginRow(rowLo, rowHi);
  for (int i = 0; i < plan.opaqueCount; ++i) {
    const RowGroupPlan::Segment& segment = plan.opaque[i];
    kept.AddOpaque(segment.left - origin, segment.right - origin, line + segment.left);
  }
  for (int i = 0; i < plan.oredCount; ++i) {
    const Run& run = runs[plan.ored[i]];
    kept.AddOred(run.left - origin, run.length, run.color);
  }
  if (plan.spanLeft >= plan.spanRight) return kept.EndRow(0, 0);  // changes nothing
  return kept.EndRow(plan.spanLeft - origin, plan.spanRight - origin);
}

// Which run shows each source column of an enlarging copy, from its first visible one.
struct ColumnRuns {
  std::int32_t first = 0, last = -1;  // the visible source columns inside the bitmap
  int run[ScaledRows::kMaxRuns];

  // False when the columns do not fit (then the copy does not enlarge from few enough).
  bool Find(const Run* runs, int count) {
    first = INT32_MAX;
    last = INT32_MIN;
    for (int i = 0; i < count; ++i) {
      if (runs[i].srcLo > runs[i].srcHi) continue;
      if (runs[i].srcLo != runs[i].srcHi) return false;
      first = std::min(first, runs[i].srcLo);
      last = std::max(last, runs[i].srcLo);
    }
    if (first > last) return true;  // none: every row changes nothing
    if (static_cast<std::uint64_t>(last - first) >= ScaledRows::kMaxRuns) return false;
    for (int i = 0; i < count; ++i)
      if (runs[i].srcLo <= runs[i].srcHi) run[runs[i].srcLo - first] = i;
    return true;
  }
};

// The first row of a group of one source row of an enlarging copy: only its pieces
// that change the picture are visited, each opaque one painted run by run and kept
// whole.
const ScaledRows::Row* StartSourceRow(ScaledRows& kept, const IndexedBitmap& sheet, std::int64_t row,
                                      const Run* runs, const ColumnRuns& columns, std::uint32_t* line,
                                      std::int64_t origin) {
  const std::uint8_t* const index = sheet.index.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(sheet.width);
  const std::uint32_t* const palette = sheet.palette.data();
  std::int64_t spanLeft = INT64_MAX, spanRight = INT64_MIN;
  kept.BeginRow(row, row);
  for (const ScaledRows::SourcePiece& piece : kept.SourcePieces(row)) {
    const std::int32_t a = std::max(piece.first, columns.first), b = std::min(piece.last, columns.last);
    if (a > b) continue;
    const Run& runA = runs[columns.run[a - columns.first]];
    const Run& runB = runs[columns.run[b - columns.first]];
    const std::int64_t left = std::min(runA.left, runB.left);
    const std::int64_t right = std::max(runA.left + runA.length, runB.left + runB.length);
    spanLeft = std::min(spanLeft, left);
    spanRight = std::max(spanRight, right);
    if (piece.opaque) {
      for (std::int32_t c = a; c <= b; ++c) {
        const Run& run = runs[columns.run[c - columns.first]];
        std::fill_n(line + run.left, run.length, 0x00FFFFFFu & palette[index[c]]);
      }
      kept.AddOpaque(left - origin, right - origin, line + left);
    } else {
      const std::uint32_t color = 0x00FFFFFFu & palette[index[a]];
      std::uint32_t* const p = line + runA.left;
      for (std::int32_t k = 0; k < runA.length; ++k) p[k] |= color;
      kept.AddOred(runA.left - origin, runA.length, color);
    }
  }
  if (spanLeft >= spanRight) return kept.EndRow(0, 0);  // changes nothing
  return kept.EndRow(spanLeft - origin, spanRight - origin);
}

// Draws a batch of runs on every visible destination row. With `kept` (the batch is
// the copy's only one), row groups kept from an earlier copy are drawn from there, and
// the others are kept.
void DrawRuns(Surface& surface, const Axis& ax, const Axis& ay, const MaskBitmap& mask, const IndexedBitmap& sheet,
              Run* runs, int count, std::vector<RowSpan>* painted, ScaledRows* kept) {
  GroupWalk rows(ay.srcCount, ay.dstCount, ay.dropLast);
  rows.Start(ay.dFirst);
  std::int64_t cachedLo = 1, cachedHi = 0;  // no rows yet
  RowGroupPlan plan;
  const std::uint32_t* firstLine = nullptr;  // the group's first row, once drawn
  const ScaledRows::Row* keptRow = nullptr;   // the group as kept, if it is
  const std::int64_t origin = ax.dstOrigin;
  std::int64_t spanLeft = 0, spanRight = 0;
  ColumnRuns columns;
  const bool fromPieces = kept != nullptr && kept->HasSourcePieces() && columns.Find(runs, count);
  for (std::uint64_t dy = ay.dFirst;; ++dy, rows.Next()) {
    std::int64_t rowLo, rowHi;
    if (ay.SourceSpan(rows, rowLo, rowHi)) {
      const auto y = static_cast<std::int32_t>(ay.dstOrigin + ay.dstDir * static_cast<std::int64_t>(dy));
      std::uint32_t* line = surface.Row(y);
      if (rowLo != cachedLo || rowHi != cachedHi) {
        cachedLo = rowLo;
        cachedHi = rowHi;
        keptRow = kept != nullptr ? kept->Find(rowLo, rowHi) : nullptr;
        if (keptRow != nullptr) {
          kept->Draw(*keptRow, line, origin);
        } else if (fromPieces && rowLo == rowHi) {
          keptRow = StartSourceRow(*kept, sheet, rowLo, runs, columns, line, origin);
        } else {
          StartRowGroup(mask, sheet, rowLo, rowHi, runs, count, plan, line);
          firstLine = line;
          if (kept != nullptr) keptRow = KeepRowGroup(*kept, rowLo, rowHi, runs, plan, line, origin);
        }
        spanLeft = keptRow != nullptr ? keptRow->spanLeft + origin : plan.spanLeft;
        spanRight = keptRow != nullptr ? keptRow->spanRight + origin : plan.spanRight;
      } else if (keptRow != nullptr) {
        kept->Draw(*keptRow, line, origin);
      } else {
        for (int i = 0; i < plan.opaqueCount; ++i) {
          const RowGroupPlan::Segment& segment = plan.opaque[i];
          std::copy(firstLine + segment.left, firstLine + segment.right, line + segment.left);
        }
        for (int i = 0; i < plan.oredCount; ++i) DrawRun(line, runs[plan.ored[i]]);
      }
      if (painted != nullptr && spanLeft < spanRight)
        painted->push_back(RowSpan{y, static_cast<std::int32_t>(spanLeft), static_cast<std::int32_t>(spanRight)});
    }
    if (dy == ay.dLast) break;
  }
}

// The axes of a copy onto a surface of this size; false when it copies nothing.
bool CopyAxes(std::int32_t width, std::int32_t height, const PixelRect& dest, const MaskBitmap& mask,
              const IndexedBitmap& sheet, const PixelRect& src, Axis& ax, Axis& ay) {
  if (width <= 0 || height <= 0) return false;
  if (mask.width != sheet.width || mask.height != sheet.height || sheet.width <= 0 || sheet.height <= 0) return false;
  const std::size_t area = static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height);
  if (mask.bits.size() < area || sheet.index.size() < area) return false;
  return ax.Set(dest.left, dest.right, src.left, src.right, width, sheet.width) &&
         ay.Set(dest.top, dest.bottom, src.top, src.bottom, height, sheet.height);
}

}  // namespace

std::vector<BlackRun> LongestBlackRuns(const MaskBitmap& mask, std::int32_t left, std::int32_t right) {
  std::vector<BlackRun> runs(static_cast<std::size_t>(std::max(mask.height, 0)));
  left = std::max(left, 0);
  right = std::min(right, mask.width);
  if (mask.bits.size() < static_cast<std::size_t>(mask.width) * runs.size()) return runs;
  for (std::size_t row = 0; row < runs.size(); ++row) {
    const std::uint8_t* bits = mask.bits.data() + row * static_cast<std::size_t>(mask.width);
    for (std::int32_t x = left, start = left; x < right; ++x) {
      if (bits[x] != 0) {
        start = x + 1;
      } else if (x - start > runs[row].last - runs[row].first) {
        runs[row] = BlackRun{start, x};
      }
    }
  }
  return runs;
}

void StretchMaskedCover(std::int32_t width, std::int32_t height, const PixelRect& dest, const MaskBitmap& mask,
                        const IndexedBitmap& sheet, const PixelRect& src, std::span<const BlackRun> rowRuns,
                        std::vector<RowSpan>& covered) {
  Axis ax, ay;
  if (!CopyAxes(width, height, dest, mask, sheet, src, ax, ay)) return;
  // Only an enlarged row is worked out (a shrunk one ANDs groups of columns): each
  // destination column k shows the one source column j(k) = floor((2 S k + S - 1) / (2 D)).
  const std::uint64_t s = ax.srcCount, d = ax.dstCount;
  if (d < s) return;
  GroupWalk rows(ay.srcCount, ay.dstCount, ay.dropLast);
  rows.Start(ay.dFirst);
  std::int64_t cachedRow = -1;
  bool any = false;
  std::int64_t left = 0, right = 0;
  for (std::uint64_t dy = ay.dFirst;; ++dy, rows.Next()) {
    std::int64_t rowLo, rowHi;
    if (ay.SourceSpan(rows, rowLo, rowHi) && static_cast<std::uint64_t>(rowLo) < rowRuns.size()) {
      // A black pixel anywhere in a group of rows makes its pixel black: the first row's
      // black columns are black in the group.
      if (rowLo != cachedRow) {
        cachedRow = rowLo;
        const BlackRun run = rowRuns[static_cast<std::size_t>(rowLo)];
        // The run as indices of the walk over the source columns, within the bitmap.
        std::int64_t j0 = ax.srcDir > 0 ? run.first - ax.srcOrigin : ax.srcOrigin - run.last;
        std::int64_t j1 = ax.srcDir > 0 ? run.last - ax.srcOrigin : ax.srcOrigin - run.first;
        j0 = std::max(j0, static_cast<std::int64_t>(ax.jFirst));
        j1 = std::min(j1, static_cast<std::int64_t>(ax.jLast));
        any = run.first <= run.last && j0 <= j1;
        if (any) {
          // The columns k with j0 <= j(k) <= j1 that lie on the surface.
          const auto uj0 = static_cast<std::uint64_t>(j0), uj1 = static_cast<std::uint64_t>(j1);
          const std::uint64_t kFirst = std::max((2 * d * uj0 + s) / (2 * s), ax.dFirst);
          const std::uint64_t kLast = std::min((2 * d * (uj1 + 1) - s) / (2 * s), ax.dLast);
          any = kFirst <= kLast;
          const std::int64_t a = ax.dstOrigin + ax.dstDir * static_cast<std::int64_t>(kFirst);
          const std::int64_t b = ax.dstOrigin + ax.dstDir * static_cast<std::int64_t>(kLast);
          left = std::min(a, b);
          right = std::max(a, b) + 1;
        }
      }
      if (any) {
        const auto y = static_cast<std::int32_t>(ay.dstOrigin + ay.dstDir * static_cast<std::int64_t>(dy));
        covered.push_back(RowSpan{y, static_cast<std::int32_t>(left), static_cast<std::int32_t>(right)});
      }
    }
    if (dy == ay.dLast) break;
  }
}

void StretchMasked(Surface& surface, const PixelRect& dest, const MaskBitmap& mask, const IndexedBitmap& sheet,
                   const PixelRect& src, std::vector<RowSpan>* painted, ScaledRows* kept) {
  if (!surface.pixels) return;
  Axis ax, ay;
  if (!CopyAxes(surface.width, surface.height, dest, mask, sheet, src, ax, ay)) return;
  // Runs are at most one per visible column, and one per source column when enlarging:
  // a copy that ScaledRows keeps makes one batch of them.
  static_assert(ScaledRows::kMaxRuns <= kRunsAtOnce);
  if (kept != nullptr &&
      !kept->Use(ScaledRows::Geometry{&mask, &sheet, ax.srcOrigin, ax.srcDir, ax.dstDir, ax.srcCount, ax.dstCount,
                                      ax.dFirst, ax.dLast, ay.srcOrigin, ay.srcDir, ay.dstDir, ay.srcCount,
                                      ay.dstCount}))
    kept = nullptr;

  // Gather the visible destination columns into runs, a batch at a time.
  Run runs[kRunsAtOnce];
  int count = 0;
  std::uint64_t runFirst = 0, runLast = 0;  // the current run's source group, as walk indices
  GroupWalk cols(ax.srcCount, ax.dstCount, ax.dropLast);
  cols.Start(ax.dFirst);
  for (std::uint64_t dx = ax.dFirst;; ++dx, cols.Next()) {
    const std::int64_t x = ax.dstOrigin + ax.dstDir * static_cast<std::int64_t>(dx);
    if (count > 0 && cols.first == runFirst && cols.last == runLast) {
      Run& run = runs[count - 1];
      ++run.length;
      run.left = std::min(run.left, x);
    } else {
      if (count == kRunsAtOnce) {
        DrawRuns(surface, ax, ay, mask, sheet, runs, count, painted, nullptr);
        count = 0;
      }
      Run& run = runs[count++];
      run.left = x;
      run.length = 1;
      std::int64_t lo = 1, hi = 0;
      ax.SourceSpan(cols, lo, hi);
      run.srcLo = static_cast<std::int32_t>(lo);
      run.srcHi = static_cast<std::int32_t>(hi);
      runFirst = cols.first;
      runLast = cols.last;
    }
    if (dx == ax.dLast) break;
  }
  DrawRuns(surface, ax, ay, mask, sheet, runs, count, painted, kept);
}

}  // namespace sq
