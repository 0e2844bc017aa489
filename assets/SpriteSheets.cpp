// Turning decoded BMP files into sprite sets, and the two characters' sets.
#include "assets/SpriteSheets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "scene/Raster.h"

namespace sq {
namespace {

// Builds a SpriteSet from two BMP byte spans: both are decoded, held to the expected strip size,
// converted to the raster's bitmap types, and the mask is then scanned cell by cell for its black
// runs. Any failure throws BmpError before a set is returned. The two accessors at the end keep
// their finished sets in function-local statics.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

void CheckSize(const BmpImage& image, const char* what, std::int32_t width, std::int32_t height) {
  if (image.width != width || image.height != height)
    throw BmpError(std::string(what) + " is " + std::to_string(image.width) + " x " +
                   std::to_string(image.height) + ", not " + std::to_string(width) + " x " +
                   std::to_string(height));
}

}  // namespace

IndexedBitmap ToIndexedBitmap(const BmpImage& image) {
  IndexedBitmap out;
  out.width = image.width;
  out.height = image.height;
  out.index = image.index;
  // Copies no more entries than both tables have room for; a short file palette leaves the rest of
  // out.palette as constructed.
  std::copy_n(image.palette.begin(), std::min<std::size_t>(image.palette.size(), out.palette.size()),
              out.palette.begin());
  return out;
}

MaskBitmap ToMaskBitmap(const BmpImage& image) {
  if (image.bitsPerPixel != 1) throw BmpError("a mask must have 1 bit per pixel");
  for (std::uint32_t color : image.palette)
    if (color != kBlack && color != kWhite) throw BmpError("a mask's colours must be black and white");
  MaskBitmap out;
  out.width = image.width;
  out.height = image.height;
  out.bits.reserve(image.index.size());
  // Goes by colour and not by index, as a file may list its two colours in either order: with
  // white first, index 0 becomes 1.
  for (std::uint8_t i : image.index) out.bits.push_back(image.palette[i] == kWhite ? 1 : 0);
  return out;
}

SpriteSet LoadSpriteSet(std::span<const std::uint8_t> sheetBmp, std::span<const std::uint8_t> maskBmp,
                        std::int32_t cellSize, std::int32_t cells) {
  const BmpImage sheet = DecodeBmp(sheetBmp);
  const BmpImage mask = DecodeBmp(maskBmp);
  CheckSize(sheet, "sprite sheet", cellSize * cells, cellSize);
  CheckSize(mask, "sprite mask", cellSize * cells, cellSize);
  SpriteSet set{ToIndexedBitmap(sheet), ToMaskBitmap(mask), cellSize, cells, {}};
  for (std::int32_t cell = 0; cell < cells; ++cell) {
    // Each cell is scanned over its own columns, end exclusive: cell 2 of size 64 covers 128 to
    // 192. Appending in cell order keeps the runs grouped by cell.
    const std::vector<BlackRun> runs = LongestBlackRuns(set.mask, cell * cellSize, (cell + 1) * cellSize);
    set.blackRuns.insert(set.blackRuns.end(), runs.begin(), runs.end());
  }
  return set;
}

const SpriteSet& MirelSprites() {
  // If loading throws, the static stays uninitialised and the next call tries again.
  static const SpriteSet set = LoadSpriteSet(EmbeddedSpriteFiles().mirelSheet, EmbeddedSpriteFiles().mirelMask,
                                             kMirelCellSize, kMirelCells);
  return set;
}

const SpriteSet& ToviSprites() {
  static const SpriteSet set = LoadSpriteSet(EmbeddedSpriteFiles().toviSheet, EmbeddedSpriteFiles().toviMask,
                                             kToviCellSize, kToviCells);
  return set;
}

}  // namespace sq
