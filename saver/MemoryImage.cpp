// Frames in plain memory.
#include "saver/MemoryImage.h"

#include <new>

namespace sq {

void MemoryImage::Resize(std::int32_t width, std::int32_t height) {
  Release();
  if (width <= 0 || height <= 0) return;
  // A picture too large for memory is no surface, as the interface promises.
  try {
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  } catch (const std::bad_alloc&) {
    Release();
    return;
  }
  surface_ = Surface{pixels_.data(), width, height, width};
}

void MemoryImage::Release() {
  std::vector<std::uint32_t>().swap(pixels_);
  surface_ = {};
}

}  // namespace sq
