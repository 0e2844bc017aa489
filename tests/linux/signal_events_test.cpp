// SignalEvents: the signals come through its descriptor in both ways of delivery (SIGHUP
// only where asked for), and the signal mask and the handlers are as before once it has
// gone.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>

#include "platform/linux/ChildProcess.h"
#include "platform/linux/SignalEvents.h"

namespace sq::linux {
namespace {

bool Blocked(int number) {
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, number) == 1;
}

// The self-pipe's handler interrupts poll, as it does the watcher's.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&p, 1, 5000);
  } while (ready < 0 && errno == EINTR);
  return ready == 1;
}

class SignalEventsTest : public testing::TestWithParam<SignalEvents::Delivery> {};

TEST_P(SignalEventsTest, DeliversTermIntAndChildThroughItsDescriptor) {
  SignalEvents signals(GetParam());
  ASSERT_TRUE(signals.Ready());
  EXPECT_EQ(signals.Way(), GetParam());
  EXPECT_TRUE(signals.Take().empty());
  raise(SIGTERM);
  raise(SIGINT);
  ASSERT_TRUE(Readable(signals.Fd()));
  std::vector<int> received = signals.Take();
  std::sort(received.begin(), received.end());
  EXPECT_EQ(received, (std::vector<int>{SIGINT, SIGTERM}));

  int error = 0;
  auto child = ChildProcess::Spawn("/bin/true", {"true"}, error);
  ASSERT_TRUE(child) << error;
  ASSERT_TRUE(Readable(signals.Fd()));
  EXPECT_EQ(signals.Take(), std::vector<int>{SIGCHLD});
  const auto ended = child->Reap();
  ASSERT_TRUE(ended);
  EXPECT_FALSE(ended->Failed());
}

TEST_P(SignalEventsTest, TakesHangUpOnlyWhereAskedAndGivesItBack) {
  struct sigaction before {};
  sigaction(SIGHUP, nullptr, &before);
  {
    SignalEvents signals(GetParam());
    ASSERT_TRUE(signals.Ready());
    struct sigaction during {};
    sigaction(SIGHUP, nullptr, &during);
    // Left alone: a SIGHUP still ends a saver that did not ask for it.
    EXPECT_FALSE(Blocked(SIGHUP));
    EXPECT_EQ(during.sa_handler, before.sa_handler);
  }
  {
    SignalEvents signals(GetParam(), SignalEvents::HangUp::Received);
    ASSERT_TRUE(signals.Ready());
    raise(SIGHUP);
    ASSERT_TRUE(Readable(signals.Fd()));
    EXPECT_EQ(signals.Take(), std::vector<int>{SIGHUP});
  }
  EXPECT_FALSE(Blocked(SIGHUP));
  struct sigaction after {};
  sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_P(SignalEventsTest, LeavesTheMaskAndTheHandlersAsItFoundThem) {
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  {
    SignalEvents signals(GetParam());
    ASSERT_TRUE(signals.Ready());
    // signalfd needs them blocked; the handler needs them not.
    EXPECT_EQ(Blocked(SIGTERM), GetParam() == SignalEvents::Delivery::SignalFd);
  }
  for (const int number : {SIGTERM, SIGINT, SIGCHLD}) EXPECT_FALSE(Blocked(number)) << number;
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

INSTANTIATE_TEST_SUITE_P(BothWays, SignalEventsTest,
                         testing::Values(SignalEvents::Delivery::SignalFd, SignalEvents::Delivery::SelfPipe));

}  // namespace
}  // namespace sq::linux
