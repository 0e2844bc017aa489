// The offline host: memory for the frames and a clock that moves only when told.
#include "saver/OffscreenHost.h"

#include <utility>

namespace sq {

OffscreenHost::OffscreenHost(std::int32_t width, std::int32_t height, StoreOpener openStore, TextRenderer& text,
                             FramePresenter& presenter)
    : width_(width), height_(height), openStore_(std::move(openStore)), text_(text), presenter_(presenter) {}

void OffscreenHost::SetTick(std::uint32_t tick) { tick_ = tick; }

std::int32_t OffscreenHost::LocalSecond() {
  // As if the tick counter had started at midnight: the readout counts real frames.
  return static_cast<std::int32_t>(tick_ / 1000u % 60u);
}

}  // namespace sq
