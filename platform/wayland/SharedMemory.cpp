// memfd_create, posix_fallocate, the seals, mmap.
#include "platform/wayland/SharedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sq::wayland {

namespace {

// Create makes the descriptor, reserves its pages, seals its size and maps it. A step that fails
// after the descriptor exists closes it, and Failed turns the step's name and error into the line
// returned. On success one object owns descriptor and mapping, and its destructor gives both back.
std::string Failed(const char* step, int error, std::size_t bytes) {
  // Whole megabytes, rounded down: 3840x2160 pixels of 4 bytes are 33177600 bytes and read as 31
  // MB.
  return "cannot " + std::string(step) + " " + std::to_string(bytes / (1024 * 1024)) +
         " MB of shared memory for the frames (" + std::strerror(error) + ")";
}

}  // namespace

std::variant<SharedMemory, std::string> SharedMemory::Create(std::size_t bytes) {
  const int fd = memfd_create("starquill-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return Failed("make", errno, bytes);
  // posix_fallocate returns its error instead of setting errno.
  if (const int error = posix_fallocate(fd, 0, static_cast<off_t>(bytes)); error != 0) {
    close(fd);
    return Failed("reserve", error, bytes);
  }
  // Sealed only after the reservation, which grows the file from zero: F_SEAL_GROW would refuse
  // that.
  if (fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
    // Saved before close, which may overwrite errno.
    const int error = errno;
    close(fd);
    return Failed("seal", error, bytes);
  }
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    const int error = errno;
    close(fd);
    return Failed("map", error, bytes);
  }
  return SharedMemory(fd, memory, bytes);
}

SharedMemory::SharedMemory(SharedMemory&& other) noexcept
    : fd_(other.fd_), memory_(other.memory_), bytes_(other.bytes_) {
  // The destructor skips these values, so only the new owner unmaps and closes.
  other.fd_ = -1;
  other.memory_ = nullptr;
}

SharedMemory::~SharedMemory() {
  if (memory_ != nullptr) munmap(memory_, bytes_);
  if (fd_ >= 0) close(fd_);
}

}  // namespace sq::wayland
