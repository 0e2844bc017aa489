// Memory to share with the compositor: an anonymous memfd whose pages are reserved
// before use and whose size is sealed. A sparse file would take its pages only when a
// frame is written, and raise SIGBUS there when memory is short; reserved, the
// shortage is an error at creation instead. Sealed, no one can shrink the file under
// the mapping.
#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace sq::wayland {

class SharedMemory {
 public:
  // `bytes` of zeroed memory, mapped for reading and writing, or a line that says why not.
  static std::variant<SharedMemory, std::string> Create(std::size_t bytes);
  ~SharedMemory();
  SharedMemory(SharedMemory&& other) noexcept;
  SharedMemory& operator=(SharedMemory&&) = delete;
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  int Fd() const { return fd_; }
  void* Memory() const { return memory_; }
  std::size_t Bytes() const { return bytes_; }

 private:
  SharedMemory(int fd, void* memory, std::size_t bytes) : fd_(fd), memory_(memory), bytes_(bytes) {}

  int fd_;
  void* memory_;
  std::size_t bytes_;
};

}  // namespace sq::wayland
