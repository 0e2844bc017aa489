// Reads a Windows BMP with a colour table (1 or 8 bits per pixel, uncompressed,
// bottom-up or top-down rows) from memory. The sprite sheets and masks are kept in
// this form, embedded in the program.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace sq {

// A file that is not a BMP of the kind above, or is cut short.
class BmpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BmpImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bitsPerPixel = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB, as many entries as the file has
  std::vector<std::uint8_t> index;     // one palette index per pixel, rows top to bottom
};

// Throws BmpError naming the fault; never reads outside bytes.
BmpImage DecodeBmp(std::span<const std::uint8_t> bytes);

}  // namespace sq
