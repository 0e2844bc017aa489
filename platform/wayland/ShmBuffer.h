// A wl_buffer over memory shared with the compositor (an anonymous memfd), 32-bit
// pixels as the scene draws them (XRGB8888 is 0x00RRGGBB in a little-endian word). The
// compositor may read it from a commit until it releases it.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>

#include "scene/Surface.h"

namespace sq::wayland {

class ShmBuffer {
 public:
  // Null when the memory or the buffer cannot be had.
  static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, std::int32_t width, std::int32_t height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  Surface Pixels() const { return {pixels_, width_, height_, width_}; }
  wl_buffer* Buffer() const { return buffer_; }

  // Attaches it to `surface` for the next commit: busy until the compositor releases it.
  void AttachTo(wl_surface* surface);
  bool Busy() const { return busy_; }

 private:
  ShmBuffer() = default;
  static void Released(void* data, wl_buffer*);

  wl_buffer* buffer_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  std::size_t bytes_ = 0;
  std::int32_t width_ = 0, height_ = 0;
  bool busy_ = false;
};

}  // namespace sq::wayland
