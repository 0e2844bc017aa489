// SIGTERM and the Wayland wait: blocked for its signalfd while the wait lives, and
// never left blocked without one (no descriptor left), where nothing would read it.
#include "platform/wayland/WaylandEventWait.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace sq::wayland {
namespace {

bool TermBlocked() {
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, SIGTERM) == 1;
}

TEST(WaylandEventWaitSignals, TermIsBlockedOnlyWhileASignalFdReadsIt) {
  ASSERT_FALSE(TermBlocked());
  {
    WaylandEventWait wait(nullptr, {});
    EXPECT_TRUE(TermBlocked());
  }
  EXPECT_FALSE(TermBlocked()) << "the mask is given back";

  // Every descriptor taken, under a low limit: the signalfd cannot be made.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> taken;
  for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(fd);
  {
    WaylandEventWait wait(nullptr, {});
    EXPECT_FALSE(TermBlocked());
  }
  for (const int fd : taken) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_FALSE(TermBlocked());
}

}  // namespace
}  // namespace sq::wayland
