// The core raster both builds draw with, pixel for pixel what GDI draws: one-pixel
// solid lines (MoveToEx/LineTo) and the masked sprite copy (StretchBlt with SRCAND,
// then SRCPAINT, in the default BLACKONWHITE stretch mode).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "scene/ScaledRows.h"
#include "scene/Sprite.h"
#include "scene/Surface.h"

namespace sq {

// Paints the line from (x0, y0) to (x1, y1) with `pixel` (0x00RRGGBB): the first point
// is painted, the last one never, so equal end points paint nothing. The line steps
// along x when |dx| >= |dy|, otherwise along y; the other coordinate is the ideal one
// rounded to the nearest pixel, an exact half going to the smaller coordinate. Any
// 32-bit end points are safe; only the part inside the surface is visited. (GDI under
// Wine draws the same pixels while every coordinate stays below 2^28 in magnitude;
// beyond that its own arithmetic wraps.)
//
// Returns the walk over the pixels it painted, so that they can be painted again in
// another colour (the next frame erases a streak this way) without working them out
// a second time.
struct LineWalk {
  std::ptrdiff_t start = 0;   // the first pixel, from the surface's first pixel
  std::uint32_t count = 0;    // pixels painted; 0 when none
  std::ptrdiff_t majorStep = 0, minorStep = 0;
  std::uint64_t rem = 0, twoMajor = 0, twoMinor = 0;  // the error term at the first pixel
};
LineWalk DrawLine(Surface& surface, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                  std::uint32_t pixel);

// Paints the pixels of a walk DrawLine returned for this same surface.
void PaintWalk(Surface& surface, const LineWalk& walk, std::uint32_t pixel);

// Copies the source rectangle of the sprite into the destination rectangle of the
// surface: where the mask is white the surface keeps its pixel, where it is black the
// pixel becomes the sheet's colour (surface AND mask, then OR sheet).
//
// Each axis is read as GDI reads it: an origin (left or top) and a signed extent
// (right - left, bottom - top). A positive extent covers origin, origin + 1, ...; a
// negative one covers origin, origin - 1, ... (the origin included, the far end not).
// The k-th destination pixel of that walk shows the k-th group of source pixels of
// the other walk, so opposite signs mirror the picture. A zero extent copies nothing.
//
// With D destination and S source pixels on an axis, destination pixel d shows:
//  - when D >= S (enlarging): source pixel floor((2 S d + S - 1) / (2 D));
//  - when D < S (shrinking): the group of source pixels up to
//    floor((2 S (d + 1) - D) / (2 D)), from just after the previous group's last;
//    when D is 1 and both extents are positive the group leaves out the last pixel.
// A shrunk pixel is the bitwise AND of its whole two-dimensional group, colours taken
// after the palette lookup and mask pixels as black 0 and white 0xFFFFFF.
//
// Source pixels outside the bitmaps are left out of their groups; a destination pixel
// whose group lies wholly outside keeps its value. (GDI under Wine does the same on an
// axis whose two extents are positive, and shifts the picture when one is negative;
// it also wraps once 2 S D reaches 2^32. The character pass meets neither case.)
// Only destination pixels on the surface are visited, so a rectangle many times the
// surface's size costs no more than the surface. Mask and sheet must have the same
// size and complete pixel arrays; otherwise nothing is copied.
//
// With `painted`, appends for each row it may have changed the columns between the
// first and the last such pixel (a row may come more than once; rows with none do not).
struct RowSpan {
  std::int32_t y = 0, left = 0, right = 0;  // right exclusive
};
//
// With `kept`, rows worked out for a copy of the same cell at the same size and the same
// columns on the surface are drawn from there, and the others are kept for the next
// copy; the pixels are the same either way.
void StretchMasked(Surface& surface, const PixelRect& dest, const MaskBitmap& mask, const IndexedBitmap& sheet,
                   const PixelRect& src, std::vector<RowSpan>* painted = nullptr, ScaledRows* kept = nullptr);

// For each row of the mask, its longest black run within columns [left, right).
std::vector<BlackRun> LongestBlackRuns(const MaskBitmap& mask, std::int32_t left, std::int32_t right);

// Columns that StretchMasked with the same arguments, on a surface of this size, will
// paint from black mask pixels, whose pixels become the sheet's colours whatever lay
// beneath: for each row at most one span, appended to `covered`. Not every such pixel
// is named (only the part of an enlarged copy that shows each source row's black run
// from `rowRuns`, one per mask row, as LongestBlackRuns gives them); none that is not.
void StretchMaskedCover(std::int32_t width, std::int32_t height, const PixelRect& dest, const MaskBitmap& mask,
                        const IndexedBitmap& sheet, const PixelRect& src, std::span<const BlackRun> rowRuns,
                        std::vector<RowSpan>& covered);

}  // namespace sq
