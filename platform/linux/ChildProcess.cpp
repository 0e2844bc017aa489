// posix_spawn and waitpid behind ChildProcess.
#include "platform/linux/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <utility>

// POSIX leaves it to the program to declare this; Spawn passes it on as the child's environment.
extern char** environ;

namespace sq::linux {

std::string ChildProcess::SelfProgram() {
  constexpr const char* kSelf = "/proc/self/exe";
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink(kSelf, path, sizeof path - 1);
  if (length <= 0) return kSelf;
  const std::string resolved(path, static_cast<std::size_t>(length));
  // The kernel marks a file removed (an upgrade replaced it) so.
  constexpr std::string_view kDeleted = " (deleted)";
  if (resolved.size() >= kDeleted.size() && resolved.ends_with(kDeleted)) return kSelf;
  return resolved;
}

std::optional<ChildProcess> ChildProcess::Spawn(const std::string& program, const std::vector<std::string>& arguments,
                                                int& error) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // The pointers lead into the caller's strings, which outlive the call; posix_spawn does not
  // write to them.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The saver must hear SIGTERM even where our mask blocks it (SignalEvents).
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t byDefault;
  sigemptyset(&byDefault);
  // Exec resets caught signals by itself but leaves ignored ones ignored, so these are put back to
  // their defaults by name.
  for (const int number : {SIGTERM, SIGINT, SIGCHLD, SIGHUP}) sigaddset(&byDefault, number);
  posix_spawnattr_setsigdefault(&attributes, &byDefault);
  // Without these flags the mask and the default set above would have no effect.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  // The error number is the return value; errno is not used.
  error = posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return std::nullopt;
  return ChildProcess(pid);
}

// The 0 left behind marks the other object as owning no child, so only one destructor ends it.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, 0)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // Can block for up to kEndBound while the old child ends.
    if (pid_ > 0) Terminate();
    pid_ = std::exchange(other.pid_, 0);
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Terminate();
}

// Nothing means either that no child is owned or, with WNOHANG, that it still runs.
std::optional<ChildExit> ChildProcess::Wait(int options) {
  if (pid_ <= 0) return std::nullopt;
  int status = 0;
  pid_t ended;
  do {
    ended = waitpid(pid_, &status, options);
  } while (ended < 0 && errno == EINTR);
  if (ended == 0) return std::nullopt;
  // Forgotten as soon as it is reaped: the kernel may give the number to another process, which a
  // later kill would hit.
  pid_ = 0;
  // ECHILD: someone else reaped it; nothing is known of how it ended.
  if (ended < 0) return ChildExit{.code = -1};
  // A child ended by SIGTERM gives code 0 and signal 15, so Failed() is true for it.
  if (WIFSIGNALED(status)) return ChildExit{.signal = WTERMSIG(status)};
  return ChildExit{.code = WEXITSTATUS(status)};
}

std::optional<ChildExit> ChildProcess::Reap() { return Wait(WNOHANG); }

std::optional<ChildExit> ChildProcess::Terminate(std::chrono::milliseconds bound) {
  if (pid_ <= 0) return std::nullopt;
  kill(pid_, SIGTERM);
  // A short wait only while a saver ends: a few rounds of 20 ms.
  const auto giveUp = std::chrono::steady_clock::now() + bound;
  // With the default 3 s this makes at most about 150 rounds; a bound of 0 goes straight to
  // SIGKILL.
  while (std::chrono::steady_clock::now() < giveUp) {
    if (std::optional<ChildExit> ended = Wait(WNOHANG)) return ended;
    const timespec pause{0, 20'000'000};
    nanosleep(&pause, nullptr);
  }
  kill(pid_, SIGKILL);
  // SIGKILL cannot be caught or blocked, so this wait may go without a bound. A child that ended
  // just before it still reports its own exit.
  return Wait(0);
}

}  // namespace sq::linux
