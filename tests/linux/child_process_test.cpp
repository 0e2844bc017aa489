// ChildProcess: how a child ended, its signals at their defaults whatever ours are, and
// termination that kills a child deaf to SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/linux/ChildProcess.h"

namespace sq::linux {
namespace {

using namespace std::chrono_literals;

std::optional<ChildExit> WaitForEnd(ChildProcess& child) {
  for (int i = 0; i < 500; ++i) {
    if (auto ended = child.Reap()) return ended;
    std::this_thread::sleep_for(10ms);
  }
  return std::nullopt;
}

TEST(ChildProcessTest, ReportsTheExitCodeOrTheSignalOnce) {
  const struct {
    const char* script;
    int code;
    int signal;
  } cases[] = {{"exit 0", 0, 0}, {"exit 3", 3, 0}, {"kill -SEGV $$", 0, SIGSEGV}};
  for (const auto& c : cases) {
    int error = 0;
    auto child = ChildProcess::Spawn("/bin/sh", {"sh", "-c", c.script}, error);
    ASSERT_TRUE(child) << error;
    const auto ended = WaitForEnd(*child);
    ASSERT_TRUE(ended) << c.script;
    EXPECT_EQ(ended->code, c.code) << c.script;
    EXPECT_EQ(ended->signal, c.signal) << c.script;
    EXPECT_EQ(ended->Failed(), c.code != 0 || c.signal != 0);
    EXPECT_FALSE(child->Reap());
  }
}

TEST(ChildProcessTest, AProgramThatCannotBeStartedIsAnError) {
  int error = 0;
  EXPECT_FALSE(ChildProcess::Spawn("/nonexistent/program", {"program"}, error));
  EXPECT_EQ(error, ENOENT);
}

TEST(ChildProcessTest, TheChildHearsSigtermThoughWeBlockOrIgnoreIt) {
  sigset_t term, saved;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  sigprocmask(SIG_BLOCK, &term, &saved);
  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGTERM, &ignore, &before);
  int error = 0;
  auto child = ChildProcess::Spawn("/bin/sleep", {"sleep", "30"}, error);
  sigaction(SIGTERM, &before, nullptr);
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  ASSERT_TRUE(child) << error;
  const auto ended = child->Terminate(5s);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->signal, SIGTERM);
}

TEST(ChildProcessTest, TerminateKillsAChildThatIgnoresSigtermAfterTheBound) {
  int error = 0;
  // An ignored signal stays ignored across exec: sleep never hears SIGTERM.
  auto child = ChildProcess::Spawn("/bin/sh", {"sh", "-c", "trap '' TERM; exec sleep 30"}, error);
  ASSERT_TRUE(child) << error;
  std::this_thread::sleep_for(300ms);
  const pid_t pid = child->Pid();
  const auto ended = child->Terminate(500ms);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->signal, SIGKILL);
  EXPECT_NE(kill(pid, 0), 0) << "the child is still there";
}

TEST(ChildProcessTest, TheProgramItselfIsItsFileSoTheChildKeepsItsName) {
  // Started through /proc/self/exe, the child's process name would be "exe", which ps
  // shows and pkill -x starquill misses.
  const std::filesystem::path self = ChildProcess::SelfProgram();
  EXPECT_NE(self.filename(), "exe");
  EXPECT_TRUE(std::filesystem::equivalent(self, "/proc/self/exe"));
}

}  // namespace
}  // namespace sq::linux
