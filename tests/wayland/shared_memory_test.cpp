// The frames' shared memory: its pages are the file's before a frame is written (no
// SIGBUS when memory runs short later), its size is sealed, and a file that cannot be
// had is a line for the user, not a crash.
#include "platform/wayland/SharedMemory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <variant>

namespace sq::wayland {
namespace {

constexpr std::size_t kFrameBytes = 640 * 480 * 4;

TEST(SharedMemory, PagesAreReservedAndTheSizeSealed) {
  auto created = SharedMemory::Create(kFrameBytes);
  ASSERT_TRUE(std::holds_alternative<SharedMemory>(created)) << std::get<std::string>(created);
  const SharedMemory& memory = std::get<SharedMemory>(created);
  struct stat file {};
  ASSERT_EQ(fstat(memory.Fd(), &file), 0);
  EXPECT_EQ(static_cast<std::size_t>(file.st_size), kFrameBytes);
  // Allocated, not sparse.
  EXPECT_GE(static_cast<std::size_t>(file.st_blocks) * 512, kFrameBytes);
  const int seals = fcntl(memory.Fd(), F_GET_SEALS);
  EXPECT_EQ(seals & (F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL), F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
  EXPECT_NE(ftruncate(memory.Fd(), 4096), 0);
  // Zeroed and writable through the mapping.
  auto* bytes = static_cast<unsigned char*>(memory.Memory());
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[kFrameBytes - 1], 0);
  bytes[kFrameBytes - 1] = 0xAB;
  EXPECT_EQ(bytes[kFrameBytes - 1], 0xAB);
}

TEST(SharedMemory, MemoryThatCannotBeReservedIsALine) {
  // A file size limit below the frame makes the reservation fail as a full memory
  // would; the signal that limit sends is ignored, as a failed call then says it.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto savedSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto created = SharedMemory::Create(kFrameBytes);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedSignal);
  ASSERT_TRUE(std::holds_alternative<std::string>(created));
  EXPECT_NE(std::get<std::string>(created).find("cannot reserve 1 MB of shared memory"), std::string::npos)
      << std::get<std::string>(created);
}

}  // namespace
}  // namespace sq::wayland
