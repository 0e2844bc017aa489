// BMP decoding: the file header, a BITMAPINFOHEADER (or one of its longer successors),
// the colour table and the pixel rows, each checked against the bytes there are.
#include "assets/BmpDecode.h"

#include <string>

namespace sq {
namespace {

// Parses an uncompressed 1 or 8 bit BMP held in memory into a palette and one index byte per
// pixel. DecodeBmp proves each stretch of bytes against the buffer length before reading it,
// because U16, U32 and I32 do no bounds check of their own, so its checks must keep their order.
// The first failed check throws through Fail, and the caller gets a whole image or none.
constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kLargestHeaderSize = 124;  // BITMAPV5HEADER
// Far above any sprite sheet, low enough that a hostile header cannot ask for gigabytes.
constexpr std::int64_t kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;

std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

// Reads the bits as two's complement, so FF FF FF FF gives -1; the height needs its sign, which
// carries the row order.
std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}

[[noreturn]] void Fail(const std::string& why) { throw BmpError("bad BMP: " + why); }

}  // namespace

BmpImage DecodeBmp(std::span<const std::uint8_t> bytes) {
  const std::uint64_t size = bytes.size();
  // 14 + 4 bytes reach just past the header size field at offset 14, the furthest read before the
  // next length check.
  if (size < kFileHeaderSize + 4) Fail("shorter than its headers");
  if (bytes[0] != 'B' || bytes[1] != 'M') Fail("no BM signature");
  const std::uint64_t pixelOffset = U32(bytes, 10);
  const std::uint32_t headerSize = U32(bytes, 14);
  if (headerSize < kInfoHeaderSize || headerSize > kLargestHeaderSize)
    Fail("unsupported info header size " + std::to_string(headerSize));
  if (size < kFileHeaderSize + headerSize) Fail("shorter than its headers");

  const std::int64_t width = I32(bytes, 18);
  const std::int64_t rawHeight = I32(bytes, 22);
  const std::uint32_t planes = U16(bytes, 26);
  const std::uint32_t bits = U16(bytes, 28);
  const std::uint32_t compression = U32(bytes, 30);
  const std::uint32_t colorsUsed = U32(bytes, 46);

  // Held in 64 bits, so even -2147483648 negates without overflow and then fails the side limit.
  const std::int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
  if (width <= 0 || height == 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
    Fail("unsupported size " + std::to_string(width) + " x " + std::to_string(rawHeight));
  if (planes != 1) Fail("plane count is not 1");
  if (bits != 1 && bits != 8) Fail(std::to_string(bits) + " bits per pixel; only 1 and 8 are read");
  if (compression != 0) Fail("compressed pixels are not read");

  const std::uint32_t tableLimit = 1u << bits;
  if (colorsUsed > tableLimit) Fail("colour table larger than the pixel depth allows");
  // Zero stands for a full table: 2 entries at 1 bit, 256 at 8 bits.
  const std::uint32_t colors = colorsUsed == 0 ? tableLimit : colorsUsed;
  const std::uint64_t tableStart = kFileHeaderSize + headerSize;
  const std::uint64_t tableEnd = tableStart + std::uint64_t{4} * colors;
  if (tableEnd > size) Fail("colour table cut short");
  if (pixelOffset < tableEnd) Fail("pixel data overlaps the headers");

  // Rows are padded to whole 32-bit words: 33 pixels at 1 bit take (33 + 31) / 32 * 4 = 8 bytes.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  // The offset is compared first, since size - pixelOffset would wrap round if it were larger.
  if (pixelOffset > size || stride * static_cast<std::uint64_t>(height) > size - pixelOffset)
    Fail("pixel data cut short");

  BmpImage image;
  image.width = static_cast<std::int32_t>(width);
  image.height = static_cast<std::int32_t>(height);
  image.bitsPerPixel = static_cast<std::uint16_t>(bits);
  image.palette.reserve(colors);
  for (std::uint32_t i = 0; i < colors; ++i) {
    const std::size_t at = tableStart + std::size_t{4} * i;  // blue, green, red, reserved
    image.palette.push_back(static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                            static_cast<std::uint32_t>(bytes[at + 1]) << 8 | bytes[at]);
  }

  image.index.resize(static_cast<std::size_t>(width * height));
  const bool bottomUp = rawHeight > 0;
  for (std::int64_t y = 0; y < height; ++y) {
    // With 3 bottom-up rows, output row 0 comes from file row 2.
    const std::int64_t fileRow = bottomUp ? height - 1 - y : y;
    const std::uint8_t* row = bytes.data() + pixelOffset + stride * static_cast<std::uint64_t>(fileRow);
    std::uint8_t* out = image.index.data() + y * width;
    for (std::int64_t x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 takes bit 5 of row[1].
      const std::uint8_t value = bits == 8 ? row[x] : static_cast<std::uint8_t>(row[x >> 3] >> (7 - (x & 7)) & 1);
      // A short table makes this reachable; ToMaskBitmap relies on it when it looks up palette
      // entries unchecked.
      if (value >= colors) Fail("pixel index " + std::to_string(value) + " outside the colour table");
      out[x] = value;
    }
  }
  return image;
}

}  // namespace sq
