// A wl_buffer over memory shared with the compositor (SharedMemory), 32-bit
// pixels as the scene draws them (XRGB8888 is 0x00RRGGBB in a little-endian word). The
// compositor may read it from a commit until it releases it.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "platform/wayland/SharedMemory.h"
#include "scene/Surface.h"

namespace sq::wayland {

class ShmBuffer {
 public:
  // The buffer, or a line that says why it cannot be had.
  static std::variant<std::unique_ptr<ShmBuffer>, std::string> Create(wl_shm* shm, std::int32_t width,
                                                                      std::int32_t height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  Surface Pixels() const { return {static_cast<std::uint32_t*>(memory_.Memory()), width_, height_, width_}; }
  wl_buffer* Buffer() const { return buffer_; }

  // Attaches it to `surface` for the next commit: busy until the compositor releases it.
  void AttachTo(wl_surface* surface);
  bool Busy() const { return busy_; }

 private:
  ShmBuffer(SharedMemory memory, std::int32_t width, std::int32_t height)
      : memory_(std::move(memory)), width_(width), height_(height) {}
  static void Released(void* data, wl_buffer*);

  SharedMemory memory_;
  wl_buffer* buffer_ = nullptr;
  std::int32_t width_, height_;
  bool busy_ = false;
};

}  // namespace sq::wayland
