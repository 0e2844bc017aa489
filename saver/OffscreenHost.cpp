// The offline host: memory for the frames and a clock that moves only when told.
#include "saver/OffscreenHost.h"

#include <new>
#include <utility>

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

OffscreenHost::OffscreenHost(std::int32_t width, std::int32_t height, StoreOpener openStore, TextRenderer& text,
                             FramePresenter& presenter)
    : width_(width), height_(height), openStore_(std::move(openStore)), text_(text), presenter_(presenter) {}

void OffscreenHost::SetTick(std::uint32_t tick) { tick_ = tick; }

std::int32_t OffscreenHost::LocalSecond() {
  // As if the tick counter had started at midnight: the readout counts real frames.
  return static_cast<std::int32_t>(tick_ / 1000u % 60u);
}

}  // namespace sq
