// A cover's one buffer.
#include "platform/wayland/CoverSurface.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <variant>

namespace sq::wayland {

// Fills one shared-memory buffer with a single colour each time the OutputSurface reports a
// configure that changes its size or scale. The configured callback holds `this`, so the cover
// must stay at its address while surface_ lives.
CoverSurface::CoverSurface(const Globals& globals, const Output& output, std::uint32_t pixel,
                           std::function<void()> closeRequested, std::function<void()> gone,
                           std::function<void()> activationChanged)
    : shm_(globals.Shm()),
      pixel_(pixel),
      surface_(globals, output,
               {.configured = [this] { Paint(); },
                .gone = std::move(gone),
                .closeRequested = std::move(closeRequested),
                .activationChanged = std::move(activationChanged)}) {}

void CoverSurface::Paint() {
  const PixelSize size = surface_.BufferSize();
  // The scale counts as well as the size, because DescribeBuffer has to run again when only the
  // scale differs.
  if (buffer_ && buffer_->Pixels().width == size.width && buffer_->Pixels().height == size.height &&
      paintedScale_ == surface_.Scale())
    return;
  auto created = ShmBuffer::Create(shm_, size.width, size.height);
  if (const auto* problem = std::get_if<std::string>(&created)) {
    std::fprintf(stderr, "starquill: %s\n", problem->c_str());
    // With buffer_ empty the test above cannot match, so the next configure tries again even at
    // the same size.
    buffer_.reset();
    return;
  }
  buffer_ = std::move(std::get<std::unique_ptr<ShmBuffer>>(created));
  paintedScale_ = surface_.Scale();
  const Surface pixels = buffer_->Pixels();
  std::fill_n(pixels.pixels, static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height), pixel_);
  wl_surface* surface = surface_.WlSurface();
  // Attachment and damage are pending state that the commit applies in one step, so the commit
  // comes last.
  buffer_->AttachTo(surface);
  surface_.DescribeBuffer(size);
  wl_surface_damage_buffer(surface, 0, 0, pixels.width, pixels.height);
  wl_surface_commit(surface);
}

}  // namespace sq::wayland
