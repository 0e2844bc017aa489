// The BMP decoder on hand-made files (layouts, then damaged headers and cut files),
// and the committed sprite files against the rules the drawing relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/BmpDecode.h"
#include "assets/SpriteSheets.h"

namespace sq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits of v with the low byte first, as BMP fields are stored. Nothing checks
// the range, so at + 1 must lie inside b.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// A BMP of `bits` 1 or 8 from palette indices given top row first.
Bytes MakeBmp(std::int32_t width, const std::vector<std::vector<std::uint8_t>>& rows, int bits,
              const std::vector<std::uint32_t>& palette, bool topDown = false, std::uint32_t headerSize = 40) {
  const auto height = static_cast<std::int32_t>(rows.size());
  // Rows are rounded up to whole 32-bit units: 3 pixels of 8 bits give (24 + 31) / 32 * 4 = 4
  // bytes, and so do 11 pixels of 1 bit.
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  const std::size_t offset = 14 + headerSize + 4 * palette.size();
  // The zero fill matters: compression at byte 30, the rest of a longer header and the row padding
  // are not written below, and the 1-bit branch only sets bits.
  Bytes b(offset + stride * rows.size(), 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, static_cast<std::uint32_t>(offset));
  Put32(b, 14, headerSize);
  Put32(b, 18, static_cast<std::uint32_t>(width));
  // A negative height marks rows stored top first. The cast keeps its two's complement bits for
  // Put32.
  Put32(b, 22, static_cast<std::uint32_t>(topDown ? -height : height));
  Put16(b, 26, 1);
  Put16(b, 28, static_cast<std::uint32_t>(bits));
  Put32(b, 46, static_cast<std::uint32_t>(palette.size()));
  // Each table entry is blue, green, red and a fourth byte left 0, so 0x123456 is stored as 56 34
  // 12 00.
  for (std::size_t i = 0; i < palette.size(); ++i) {
    b[14 + headerSize + 4 * i] = static_cast<std::uint8_t>(palette[i]);
    b[14 + headerSize + 4 * i + 1] = static_cast<std::uint8_t>(palette[i] >> 8);
    b[14 + headerSize + 4 * i + 2] = static_cast<std::uint8_t>(palette[i] >> 16);
  }
  for (std::size_t y = 0; y < rows.size(); ++y) {
    // A bottom-up file holds the top row last: with two rows, y = 0 goes to stored row 1 and y = 1
    // to stored row 0.
    std::uint8_t* row = b.data() + offset + stride * (topDown ? y : rows.size() - 1 - y);
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      // With 1 bit the leftmost pixel is the highest bit: x = 9 sets 0x40 in the second byte. A
      // row shorter than the width leaves its remaining pixels 0.
      if (bits == 8) row[x] = rows[y][x];
      else if (rows[y][x]) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return b;
}

const std::vector<std::vector<std::uint8_t>> kRows8 = {{0, 1, 2}, {2, 1, 0}};  // 3 wide: rows padded to 4
const std::vector<std::uint32_t> kPalette3 = {0x000000, 0x123456, 0xFEDCBA};

TEST(BmpDecode, ReadsEightBitRowsInEitherOrderAndSkipsPadding) {
  for (bool topDown : {false, true}) {
    // With the 124-byte header the colour table starts 84 bytes later, so a decoder that assumed a
    // table at byte 54 would fail here.
    for (std::uint32_t header : {40u, 124u}) {
      const BmpImage image = DecodeBmp(MakeBmp(3, kRows8, 8, kPalette3, topDown, header));
      EXPECT_EQ(image.width, 3);
      EXPECT_EQ(image.height, 2);
      EXPECT_EQ(image.bitsPerPixel, 8);
      EXPECT_EQ(image.palette, kPalette3);
      // Six indices for a 3x2 picture, top row first whatever the file's order: the padding byte
      // of each row must not appear.
      EXPECT_EQ(image.index, (std::vector<std::uint8_t>{0, 1, 2, 2, 1, 0})) << topDown << " " << header;
    }
  }
}

TEST(BmpDecode, ReadsOneBitRowsAcrossByteBoundaries) {
  // 11 wide: the last three pixels sit in a second byte, rows padded to 4 bytes.
  const std::vector<std::vector<std::uint8_t>> rows = {
      {1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1}, {0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
  for (bool topDown : {false, true}) {
    const BmpImage image = DecodeBmp(MakeBmp(11, rows, 1, {0x000000, 0xFFFFFF}, topDown));
    std::vector<std::uint8_t> expected;
    for (const auto& row : rows) expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(image.index, expected) << topDown;
  }
}

TEST(BmpDecode, EmptyColorCountMeansAFullTable) {
  Bytes b = MakeBmp(3, kRows8, 8, std::vector<std::uint32_t>(256, 0x010203));
  // Clears only the colour count. The 256 entries stay in the file, so the count of 0 has to be
  // read as the full 8-bit table.
  Put32(b, 46, 0);
  EXPECT_EQ(DecodeBmp(b).palette.size(), 256u);
}

TEST(BmpDecode, RejectsDamagedHeaders) {
  const Bytes good = MakeBmp(3, kRows8, 8, kPalette3);
  struct Case {
    const char* name;
    std::size_t at;
    int width;  // 2 or 4 bytes
    std::uint32_t value;
  };
  // Each case overwrites one field of a valid 74-byte file: 54 bytes of headers, 12 of table, 8 of
  // pixels. The offsets are those MakeBmp writes, plus compression at 30. A table of 255 entries
  // would need 1020 bytes and runs past the end.
  const Case cases[] = {
      {"signature", 0, 2, 0x4D42 + 1},     {"header size 12", 14, 4, 12},   {"header size 200", 14, 4, 200},
      {"width 0", 18, 4, 0},               {"width -3", 18, 4, 0xFFFFFFFD}, {"height 0", 22, 4, 0},
      {"height INT32_MIN", 22, 4, 0x80000000u}, {"width huge", 18, 4, 0x7FFFFFFF}, {"planes 2", 26, 2, 2},
      {"4 bits", 28, 2, 4},                {"24 bits", 28, 2, 24},          {"RLE8", 30, 4, 1},
      {"table of 257", 46, 4, 257},        {"table past the end", 46, 4, 255},
      {"offset past the end", 10, 4, 0xFFFFFFF0u}, {"offset inside headers", 10, 4, 20},
      {"index outside table", 46, 4, 2},   // the pixels use index 2
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that a refusal comes from this one field and not from an
    // earlier change.
    Bytes b = good;
    if (c.width == 2) Put16(b, c.at, c.value);
    else Put32(b, c.at, c.value);
    EXPECT_THROW(DecodeBmp(b), BmpError) << c.name;
  }
}

TEST(BmpDecode, EveryCutFileIsRejectedAndNoByteCrashesIt) {
  for (int bits : {1, 8}) {
    const Bytes good = bits == 8 ? MakeBmp(3, kRows8, 8, kPalette3) : MakeBmp(11, {{1, 0, 1}, {0, 1, 0}}, 1, {0, 0xFFFFFF});
    // Starts with an empty span and ends one byte short. That last byte is row padding in both
    // files, so losing padding alone must also be refused.
    for (std::size_t n = 0; n < good.size(); ++n)
      EXPECT_THROW(DecodeBmp(std::span(good.data(), n)), BmpError) << bits << " bits cut to " << n;
    // Any value in any header byte: decoded or refused, never a crash (run under ASan).
    for (std::size_t at = 0; at < 54; ++at) {
      for (std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        Bytes b = good;
        b[at] = value;
        // Only BmpError counts as a refusal; another exception type leaves the loop and fails the
        // test.
        try {
          const BmpImage image = DecodeBmp(b);
          // A changed width or height may still decode, but then there must be exactly one index
          // for each pixel of the size reported.
          EXPECT_EQ(image.index.size(), static_cast<std::size_t>(image.width) * image.height);
        } catch (const BmpError&) {
        }
      }
    }
  }
}

TEST(SpriteSet, MaskNeedsOneBitAndBlackAndWhite) {
  const std::vector<std::vector<std::uint8_t>> rows = {{0, 1}};
  // White first in the table: the colours decide, not the bit values.
  const MaskBitmap mask = ToMaskBitmap(DecodeBmp(MakeBmp(2, rows, 1, {0xFFFFFF, 0x000000})));
  // A bit of 1 means white: pixel 0 has index 0, which is white in this table, so the result is
  // the reverse of the indices.
  EXPECT_EQ(mask.bits, (std::vector<std::uint8_t>{1, 0}));
  EXPECT_THROW(ToMaskBitmap(DecodeBmp(MakeBmp(2, rows, 1, {0x000000, 0x808080}))), BmpError);
  // Black and white alone are not enough: the same two colours at 8 bits are refused.
  EXPECT_THROW(ToMaskBitmap(DecodeBmp(MakeBmp(2, rows, 8, {0x000000, 0xFFFFFF}))), BmpError);
}

TEST(SpriteSet, RefusesSheetsOfTheWrongSize) {
  const Bytes sheet = MakeBmp(4, {{1, 1, 1, 1}, {1, 1, 1, 1}}, 8, kPalette3);
  const Bytes mask = MakeBmp(4, {{0, 0, 0, 0}, {0, 0, 0, 0}}, 1, {0x000000, 0xFFFFFF});
  // Two cells of 2x2 side by side make the 4x2 picture that both files hold.
  const SpriteSet set = LoadSpriteSet(sheet, mask, 2, 2);
  EXPECT_EQ(set.sheet.palette[1], 0x123456u);
  // The file has only entries 0 to 2, so the set's table must be filled out with black beyond
  // them.
  EXPECT_EQ(set.sheet.palette[3], 0u);
  EXPECT_THROW(LoadSpriteSet(sheet, mask, 2, 3), BmpError);
  // The mask is a valid BMP but only 2 wide, so it cannot cover the 4-wide sheet.
  EXPECT_THROW(LoadSpriteSet(sheet, MakeBmp(2, {{0, 0}, {0, 0}}, 1, {0, 0xFFFFFF}), 2, 2), BmpError);
}

// The committed files.

Bytes ReadFile(const std::string& name) {
  std::ifstream in(std::string(STARQUILL_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
  // A file that cannot be opened gives an empty result and no error here; callers notice through
  // DecodeBmp's refusal or their own check for emptiness.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Character {
  const char* sheet;
  const char* mask;
  std::int32_t cellSize, cells;
  bool outline;  // mask = figure grown by one pixel; otherwise mask = figure
};

const Character kCharacters[] = {{"mirel.bmp", "mirel_mask.bmp", kMirelCellSize, kMirelCells, true},
                                 {"tovi.bmp", "tovi_mask.bmp", kToviCellSize, kToviCells, false}};

TEST(SpriteFiles, KeepTheFormatTheDrawingReliesOn) {
  for (const Character& c : kCharacters) {
    SCOPED_TRACE(c.sheet);
    const BmpImage sheet = DecodeBmp(ReadFile(c.sheet));
    const BmpImage mask = DecodeBmp(ReadFile(c.mask));
    const std::int32_t w = c.cellSize * c.cells, h = c.cellSize;
    // The sizes are asserted, not just expected, because the loops below index both pictures with
    // y * w + x and would read out of range on a mismatch.
    ASSERT_EQ(sheet.width, w);
    ASSERT_EQ(sheet.height, h);
    EXPECT_EQ(sheet.bitsPerPixel, 8);
    EXPECT_EQ(sheet.palette.size(), 256u);
    ASSERT_EQ(mask.width, w);
    ASSERT_EQ(mask.height, h);
    EXPECT_EQ(mask.bitsPerPixel, 1);
    // The order is fixed here, though ToMaskBitmap accepts either, because the loop below takes
    // index 1 as white without looking up the colour.
    ASSERT_EQ(mask.palette, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));

    // The figure is every pixel that is not black; the art never paints black inside it.
    auto figure = [&](std::int32_t x, std::int32_t y) { return sheet.palette[sheet.index[y * w + x]] != 0; };
    for (std::int32_t cell = 0; cell < c.cells; ++cell) {
      const std::int32_t left = cell * c.cellSize, right = left + c.cellSize;
      int figurePixels = 0;
      std::string faults;  // the first few, so one slip does not flood the log
      auto fault = [&](const char* what, std::int32_t x, std::int32_t y) {
        // The limit is tested before adding, so the text may end somewhat over 200 characters.
        if (faults.size() < 200) faults += std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y) + "; ";
      };
      for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = left; x < right; ++x) {
          const bool white = mask.index[y * w + x] == 1;
          // Covered: the pixel, or with an outline any of its eight neighbours in the
          // same cell, is figure. Mask black exactly where covered also keeps every
          // white mask pixel over black sheet pixels.
          bool covered = false;
          const int reach = c.outline ? 1 : 0;
          // The bounds come before figure() in the && chain: they keep reads inside the sheet and
          // stop a neighbouring cell's figure from counting as cover.
          for (std::int32_t yy = y - reach; yy <= y + reach; ++yy)
            for (std::int32_t xx = x - reach; xx <= x + reach; ++xx)
              covered |= yy >= 0 && yy < h && xx >= left && xx < right && figure(xx, yy);
          const bool edge = y == 0 || y == h - 1 || x == left || x == right - 1;
          // A figure pixel on the border would need outline pixels outside its cell, where they
          // would be cut off.
          if (c.outline && edge && figure(x, y)) fault("figure on the cell edge, no room for the outline", x, y);
          // Equal values are the fault: white and covered hides part of the figure, black and
          // uncovered marks a pixel that belongs to neither figure nor outline.
          if (white == covered) fault(white ? "white mask over the figure" : "black mask off the figure", x, y);
          figurePixels += figure(x, y);
        }
      }
      EXPECT_EQ(faults, "") << "cell " << cell;
      // An empty cell with an all-white mask would pass the checks above. More than an eighth must
      // be figure: over 800 pixels in a cell of 80x80.
      EXPECT_GT(figurePixels, c.cellSize * c.cellSize / 8) << "cell " << cell;
    }
  }
}

TEST(SpriteFiles, AreEmbeddedByteForByteAndLoad) {
  const SpriteFiles files = EmbeddedSpriteFiles();
  const std::pair<std::span<const std::uint8_t>, const char*> pairs[] = {
      {files.mirelSheet, "mirel.bmp"}, {files.mirelMask, "mirel_mask.bmp"},
      {files.toviSheet, "tovi.bmp"}, {files.toviMask, "tovi_mask.bmp"}};
  for (const auto& [embedded, name] : pairs) {
    const Bytes onDisk = ReadFile(name);
    // Tells a missing file apart from one that differs.
    ASSERT_FALSE(onDisk.empty()) << name;
    // Ranges of different length compare unequal, so a truncated embedded copy fails too.
    EXPECT_TRUE(std::ranges::equal(embedded, onDisk)) << name << " differs from the embedded copy";
  }
  EXPECT_EQ(MirelSprites().sheet.width, 320);
  EXPECT_EQ(MirelSprites().mask.height, 64);
  EXPECT_EQ(ToviSprites().cells, 4);
  EXPECT_EQ(ToviSprites().mask.bits.size(), 320u * 80u);
}

}  // namespace
}  // namespace sq
