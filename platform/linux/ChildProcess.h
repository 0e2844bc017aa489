// A child process of ours: started with posix_spawn (no shell), with the signal mask
// emptied and SIGTERM, SIGINT, SIGCHLD and SIGHUP at their defaults whatever ours are, and
// reaped by its owner. The destructor ends a child still running (Terminate).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace sq::linux {

// How a child ended: its exit code, or the signal that killed it.
struct ChildExit {
  int code = 0;
  int signal = 0;
  bool Failed() const { return code != 0 || signal != 0; }
};

class ChildProcess {
 public:
  // How long a child asked to end (SIGTERM) may take before it is killed.
  static constexpr std::chrono::seconds kEndBound{3};

  // The program itself, as the kernel knows it: no PATH and no argv[0] to trust. Its
  // file's own path where that still names it, so that the child's process name is the
  // program's ("starquill", which ps shows and pkill -x finds), not "exe";
  // /proc/self/exe itself where the file was replaced or removed since the start.
  static std::string SelfProgram();

  // Starts `program` with `arguments` (argv[0] first) in our environment. Returns no
  // child when posix_spawn fails, with its errno in `error`.
  static std::optional<ChildProcess> Spawn(const std::string& program, const std::vector<std::string>& arguments,
                                           int& error);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t Pid() const { return pid_; }
  // Reaps the child if it has ended (without waiting): then its exit, once.
  std::optional<ChildExit> Reap();
  // SIGTERM, then SIGKILL when it has not ended within `bound`; reaps it. Returns how
  // it ended (nothing when it was reaped before).
  std::optional<ChildExit> Terminate(std::chrono::milliseconds bound = kEndBound);

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  std::optional<ChildExit> Wait(int options);

  pid_t pid_ = 0;
};

}  // namespace sq::linux
