// The pipe behind signal_pipe.
#include "platform/linux/SignalPipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace sq::linux::signal_pipe {

namespace {

// Signal numbers cross from handler to loop as single bytes: Open makes the pipe, Forward writes,
// Take drains, and both ends stay -1 until Open succeeds.
volatile sig_atomic_t readEnd = -1;
volatile sig_atomic_t writeEnd = -1;

}  // namespace

bool Open() {
  if (writeEnd >= 0) return true;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  readEnd = ends[0];
  writeEnd = ends[1];
  return true;
}

int ReadFd() { return readEnd; }

void Forward(int number) {
  if (writeEnd < 0) return;
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(number);
  // When the pipe is full this fails at once instead of blocking the handler, and that number is
  // dropped.
  [[maybe_unused]] const auto written = write(writeEnd, &byte, 1);
  errno = saved;
}

std::vector<int> Take() {
  std::vector<int> received;
  if (readEnd < 0) return received;
  unsigned char bytes[64];
  ssize_t count;
  // Ends when the non-blocking read finds the pipe empty; 70 waiting bytes arrive as 64, then 6.
  while ((count = read(readEnd, bytes, sizeof bytes)) > 0)
    for (ssize_t i = 0; i < count; ++i) received.push_back(bytes[i]);
  return received;
}

}  // namespace sq::linux::signal_pipe
