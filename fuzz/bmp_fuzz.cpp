// The BMP decoder on any bytes: either a BmpError, or an image whose index has one
// entry per pixel.
#include <cstdint>
#include <span>

#include "assets/BmpDecode.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  try {
    const sq::BmpImage image = sq::DecodeBmp(std::span<const std::uint8_t>(bytes, size));
    SQ_FUZZ_CHECK(image.width > 0 && image.height > 0);
    SQ_FUZZ_CHECK(image.index.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  } catch (const sq::BmpError&) {
  }
  return 0;
}
