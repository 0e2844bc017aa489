// A wl_buffer over one SharedMemory, handed to the compositor as one pool.
#include "platform/wayland/ShmBuffer.h"

#include <limits>
#include <utility>

namespace sq::wayland {

std::variant<std::unique_ptr<ShmBuffer>, std::string> ShmBuffer::Create(wl_shm* shm, std::int32_t width,
                                                                        std::int32_t height) {
  if (shm == nullptr || width <= 0 || height <= 0) return std::string("no frame of an empty size");
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // A pool's size is an int32 on the wire.
  if (bytes > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return "a frame of " + std::to_string(width) + "x" + std::to_string(height) + " is too large for wl_shm";
  auto memory = SharedMemory::Create(bytes);
  if (auto* problem = std::get_if<std::string>(&memory)) return std::move(*problem);
  std::unique_ptr<ShmBuffer> buffer(new ShmBuffer(std::move(std::get<SharedMemory>(memory)), width, height));
  wl_shm_pool* pool = wl_shm_create_pool(shm, buffer->memory_.Fd(), static_cast<std::int32_t>(bytes));
  buffer->buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory; the compositor has its own descriptor.
  wl_shm_pool_destroy(pool);
  static const wl_buffer_listener kListener = {.release = Released};
  wl_buffer_add_listener(buffer->buffer_, &kListener, buffer.get());
  return buffer;
}

ShmBuffer::~ShmBuffer() {
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
}

void ShmBuffer::AttachTo(wl_surface* surface) {
  wl_surface_attach(surface, buffer_, 0, 0);
  busy_ = true;
}

void ShmBuffer::Released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; }

}  // namespace sq::wayland
