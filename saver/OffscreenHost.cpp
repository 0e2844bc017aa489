// The offline host: memory for the back buffer and a clock that moves only when told.
#include "saver/OffscreenHost.h"

#include <new>
#include <utility>

namespace sq {

Surface HeapPixels::Allocate(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) {
    Release();
    return {};
  }
  // A picture too large for memory is an empty surface, as the interface promises.
  try {
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  } catch (const std::bad_alloc&) {
    Release();
    return {};
  }
  return Surface{pixels_.data(), width, height, width};
}

void HeapPixels::Release() { std::vector<std::uint32_t>().swap(pixels_); }

OffscreenHost::OffscreenHost(std::int32_t width, std::int32_t height, StoreOpener openStore, TextRenderer& text,
                             PixelStore& pixels)
    : width_(width), height_(height), openStore_(std::move(openStore)), text_(text), pixels_(pixels) {}

void OffscreenHost::SetTick(std::uint32_t tick) { tick_ = tick; }

std::int32_t OffscreenHost::LocalSecond() {
  // As if the tick counter had started at midnight: the readout counts real frames.
  return static_cast<std::int32_t>(tick_ / 1000u % 60u);
}

void OffscreenHost::CreateBackBuffer(std::int32_t width, std::int32_t height) {
  surface_ = pixels_.Allocate(width, height);
}

void OffscreenHost::FreeBackBuffer() {
  pixels_.Release();
  surface_ = {};
}

}  // namespace sq
