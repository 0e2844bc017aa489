// BITMAPFILEHEADER (14 bytes) + BITMAPINFOHEADER (40 bytes) + bottom-up BGR rows.
#include "saver/BmpEncoder.h"

namespace sq {

namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;

// Stores the low byte first whatever the machine's byte order: 0x1234 becomes 34 12. Put32 builds
// on it, low half first.
void Put16(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t v) {
  Put16(at, v & 0xFFFFu);
  Put16(at + 2, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Surface& surface) {
  if (!surface.pixels || surface.width <= 0 || surface.height <= 0) return {};
  // Rounds the row up to a multiple of 4: a width of 5 gives 15 bytes of pixels and 16 in the
  // file. The 64-bit arithmetic keeps large sizes from wrapping before the limit is checked.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(surface.width) * 3 + 3) / 4 * 4;
  const std::uint64_t dataBytes = rowBytes * static_cast<std::uint64_t>(surface.height);
  if (dataBytes + kHeadersSize > 0x7FFFFFFFu) return {};

  // The zero fill supplies the row padding and the header fields not set below, among them the
  // compression, where 0 means plain pixels.
  std::vector<std::uint8_t> file(kHeadersSize + dataBytes, 0);
  std::uint8_t* h = file.data();
  h[0] = 'B';
  h[1] = 'M';
  Put32(h + 2, static_cast<std::uint32_t>(file.size()));
  Put32(h + 10, kHeadersSize);                // where the pixels start
  Put32(h + 14, 40);                          // info header size
  Put32(h + 18, static_cast<std::uint32_t>(surface.width));
  Put32(h + 22, static_cast<std::uint32_t>(surface.height));  // positive: bottom-up
  Put16(h + 26, 1);                           // planes
  Put16(h + 28, 24);                          // bits per pixel
  Put32(h + 34, static_cast<std::uint32_t>(dataBytes));
  Put32(h + 38, 2835);                        // 72 dpi, in pixels per metre
  Put32(h + 42, 2835);

  for (std::int32_t y = 0; y < surface.height; ++y) {
    const std::uint32_t* row = surface.Row(y);
    // The surface's top row goes last: with a height of 3, row 0 lands in file row 2 and row 2
    // right after the headers.
    std::uint8_t* out = h + kHeadersSize + rowBytes * static_cast<std::uint64_t>(surface.height - 1 - y);
    for (std::int32_t x = 0; x < surface.width; ++x, out += 3) {
      // A pixel is 0xRRGGBB in its low 24 bits; the top byte is dropped.
      out[0] = static_cast<std::uint8_t>(row[x]);        // blue
      out[1] = static_cast<std::uint8_t>(row[x] >> 8);   // green
      out[2] = static_cast<std::uint8_t>(row[x] >> 16);  // red
    }
  }
  return file;
}

}  // namespace sq
