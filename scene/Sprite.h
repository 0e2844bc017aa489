// Sprite pictures in memory, as the character pass copies from them: an 8-bit sheet
// with its palette and a 1-bit mask, and a character's set of cells made of the two. A loader fills them from BMP files; rows run top
// to bottom whatever the file's row order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sq {

// An 8-bit paletted picture: one palette index per pixel, width * height of them,
// row after row from the top. Palette entries are pixels 0x00RRGGBB.
struct IndexedBitmap {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> index;
  std::array<std::uint32_t, 256> palette{};
};

// A 1-bit mask: one byte per pixel, width * height of them, row after row from the
// top; 0 is black (the figure), 1 is white (the background). A loader maps a file's
// two colours by their values, not by their palette positions.
struct MaskBitmap {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> bits;
};

// The longest run of black mask pixels on a row, columns first..last (none when
// first > last).
struct BlackRun {
  std::int32_t first = 0, last = -1;
};

// A character's sprites: a sheet of square cells in one row and its mask, both
// cells * cellSize wide and cellSize high.
struct SpriteSet {
  IndexedBitmap sheet;
  MaskBitmap mask;
  std::int32_t cellSize = 0;  // cells are square, cell 0 at the left edge
  std::int32_t cells = 0;
  // Each cell's longest black run on each row: cell c's row r at c * cellSize + r.
  std::vector<BlackRun> blackRuns;
};

}  // namespace sq
