// The two characters' sprite sets: a sheet of cells in one row with its colour
// table, and a mask of the same size, black over the figure and white around it.
// The program carries the files inside itself; MirelSprites() and ToviSprites()
// decode them once, on first use.
#pragma once

#include <cstdint>
#include <span>

#include "assets/BmpDecode.h"
#include "scene/Sprite.h"

namespace sq {

inline constexpr std::int32_t kMirelCellSize = 64;
inline constexpr std::int32_t kMirelCells = 5;
inline constexpr std::int32_t kToviCellSize = 80;
inline constexpr std::int32_t kToviCells = 4;

// The four BMP files as the build embedded them.
struct SpriteFiles {
  std::span<const std::uint8_t> mirelSheet, mirelMask, toviSheet, toviMask;
};
SpriteFiles EmbeddedSpriteFiles();

IndexedBitmap ToIndexedBitmap(const BmpImage& image);
// Throws BmpError unless the image has 1 bit per pixel and a black and white table.
MaskBitmap ToMaskBitmap(const BmpImage& image);

// Decodes a sheet and its mask and checks that both are cells x cellSize wide and
// cellSize high; throws BmpError otherwise.
SpriteSet LoadSpriteSet(std::span<const std::uint8_t> sheetBmp, std::span<const std::uint8_t> maskBmp,
                        std::int32_t cellSize, std::int32_t cells);

const SpriteSet& MirelSprites();
const SpriteSet& ToviSprites();

}  // namespace sq
