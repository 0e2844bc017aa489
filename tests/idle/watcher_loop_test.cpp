// The watcher's loop in a scripted world: each script is the poll rounds the world
// brings (at whole seconds: what the source reads, what it says when asked again, the
// signals, the saver's end, an inhibit taken or ended, the settings file's delay), and
// the loop must start, reap and stop the saver at the times written beside it. The wait
// wakes at the time the loop asks for when that comes before the next round; once the
// script is over and nothing is waited for, a SIGTERM ends the loop.
#include <gtest/gtest.h>

#include <signal.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/idle/WatcherLoop.h"

namespace sq::idle {
namespace {

enum class Inhibit { Same, Taken, Ended };

struct Beat {
  int at;  // seconds
  std::vector<IdleEvent> read = {};
  std::vector<int> signals = {};
  // How the saver has ended by this round (its SIGCHLD is in `signals`).
  std::optional<linux::ChildExit> saverExit = std::nullopt;
  // What the source says when asked again in this round.
  std::vector<IdleEvent> resync = {};
  Inhibit inhibit = Inhibit::Same;
  // What the settings file holds from this round on; nothing: no good delay.
  std::optional<int> fileDelay = std::nullopt;
};

class ScriptedWorld;

class ScriptedSource final : public IdleSource {
 public:
  explicit ScriptedSource(ScriptedWorld& world) : world_(world) {}
  int Fd() const override { return -1; }
  bool Dispatch(short revents, Millis now, std::vector<IdleEvent>& events) override;
  void Resync(Millis now, std::vector<IdleEvent>& events) override;
  std::string GoneLine() const override { return "the scripted session has gone"; }

 private:
  ScriptedWorld& world_;
};

class ScriptedWorld final : public EventWait, public SaverSpawner {
 public:
  explicit ScriptedWorld(const std::vector<Beat>& script) : script_(script.begin(), script.end()) {}

  // What happened to the saver and the source, with the clock's seconds.
  std::vector<std::string> log;

  Millis Now() override { return now_; }

  Round Wait(int /*sourceFd*/, std::optional<Millis> timeout, bool /*showing*/) override {
    current_ = Beat{.at = 0};
    const bool over = script_.empty();
    if (timeout && (over || now_ + *timeout < std::chrono::seconds(script_.front().at)) && wakesAfterEnd_ < 10) {
      now_ += *timeout;
      if (over) ++wakesAfterEnd_;
      return {};
    }
    if (over) {
      current_.signals = {SIGTERM};
      return {};
    }
    const Millis next = std::chrono::seconds(script_.front().at);
    current_ = script_.front();
    script_.pop_front();
    now_ = next;
    if (current_.fileDelay) fileDelay_ = current_.fileDelay;
    Round round;
    if (current_.inhibit == Inhibit::Taken) inhibited_ = true;
    if (current_.inhibit == Inhibit::Ended) {
      inhibited_ = false;
      round.inhibitEnded = true;
    }
    return round;
  }
  std::vector<int> TakeSignals() override { return std::exchange(current_.signals, {}); }
  bool Inhibited() const override { return inhibited_; }

  bool Spawn(const std::vector<std::string>& /*arguments*/, int& /*error*/) override {
    Note(running_ ? "start over a running saver" : "start");
    running_ = true;
    return true;
  }
  bool Running() const override { return running_; }
  void Terminate() override {
    Note("stop");
    running_ = false;
  }
  std::optional<linux::ChildExit> Reap() override {
    if (!running_ || !current_.saverExit) return std::nullopt;
    Note("reaped");
    running_ = false;
    return std::exchange(current_.saverExit, std::nullopt);
  }

  std::vector<IdleEvent> TakeRead() { return std::exchange(current_.read, {}); }
  std::vector<IdleEvent> TakeResync() { return std::exchange(current_.resync, {}); }
  std::optional<int> FileDelay() const { return fileDelay_; }
  void Note(const std::string& what) {
    log.push_back(what + " " + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now_).count()));
  }

 private:
  std::deque<Beat> script_;
  Beat current_{.at = 0};
  Millis now_{0};
  bool inhibited_ = false;
  bool running_ = false;
  std::optional<int> fileDelay_;
  // A loop that keeps asking to be woken after the script still ends.
  int wakesAfterEnd_ = 0;
};

bool ScriptedSource::Dispatch(short /*revents*/, Millis /*now*/, std::vector<IdleEvent>& events) {
  for (const IdleEvent event : world_.TakeRead()) events.push_back(event);
  return true;
}

void ScriptedSource::Resync(Millis /*now*/, std::vector<IdleEvent>& events) {
  for (const IdleEvent event : world_.TakeResync()) events.push_back(event);
}

struct Script {
  const char* name;
  std::vector<Beat> beats;
  std::vector<std::string> expected;
};

// The loop, with a delay of 5 s, over `script`; what the world saw.
std::vector<std::string> Run(const std::vector<Beat>& script) {
  ScriptedWorld world(script);
  WatcherLoop loop(std::chrono::seconds(5), {"starquill", "/s"},
                   {.wait = world,
                    .saver = world,
                    .openSource =
                        [&world](Millis delay) {
                          world.Note("open " + std::to_string(delay.count() / 1000) + " s at");
                          return ChosenSource{.source = std::make_unique<ScriptedSource>(world), .description = "scripted"};
                        },
                    .readDelay = [&world](std::string& problem) {
                      if (!world.FileDelay()) problem = "no good delay";
                      return world.FileDelay();
                    }});
  EXPECT_EQ(loop.Run({.source = std::make_unique<ScriptedSource>(world), .description = "scripted"}), 0);
  return world.log;
}

void RunScripts(const std::vector<Script>& scripts) {
  for (const Script& script : scripts) EXPECT_EQ(Run(script.beats), script.expected) << script.name;
}

constexpr auto kIdle = IdleEvent::Idle;
constexpr auto kActive = IdleEvent::Active;
constexpr linux::ChildExit kEndedWell{};

TEST(WatcherLoopTest, TheSaversEndTheSourceAndAnInhibitInOneRound) {
  RunScripts({
      {"the saver ended, the source says idle again and the inhibit ended: the saver is reaped, then one "
       "starts",
       {{.at = 5, .read = {kIdle}},
        {.at = 8, .inhibit = Inhibit::Taken},
        {.at = 20, .signals = {SIGCHLD}, .saverExit = kEndedWell, .resync = {kIdle}, .inhibit = Inhibit::Ended}},
       {"start 5", "reaped 20", "start 20", "stop 20"}},
      {"the same with the inhibit still held: none starts until the delay after its end",
       {{.at = 5, .read = {kIdle}},
        {.at = 8, .inhibit = Inhibit::Taken},
        {.at = 20, .signals = {SIGCHLD}, .saverExit = kEndedWell, .resync = {kIdle}},
        {.at = 30, .inhibit = Inhibit::Ended}},
       {"start 5", "reaped 20", "start 35", "stop 35"}},
      {"a saver that failed, in the same round: started again after the restart pause",
       {{.at = 5, .read = {kIdle}},
        {.at = 8, .inhibit = Inhibit::Taken},
        {.at = 20,
         .signals = {SIGCHLD},
         .saverExit = linux::ChildExit{.signal = SIGSEGV},
         .resync = {kIdle},
         .inhibit = Inhibit::Ended}},
       {"start 5", "reaped 20", "start 80", "stop 80"}},
  });
}

TEST(WatcherLoopTest, ASaverThatIgnoresInputIsStoppedAfterTheGrace) {
  RunScripts({
      // The quiet round at 40 s tells the stop after the grace from the one at the end.
      {"it stays after the input",
       {{.at = 5, .read = {kIdle}}, {.at = 20, .read = {kActive}}, {.at = 40}},
       {"start 5", "stop 22"}},
      {"it ends on the input within the grace",
       {{.at = 5, .read = {kIdle}}, {.at = 20, .read = {kActive}}, {.at = 21, .signals = {SIGCHLD}, .saverExit = kEndedWell}},
       {"start 5", "reaped 21"}},
  });
}

TEST(WatcherLoopTest, SighupTakesTheNewDelayAndKeepsAHeldInhibit) {
  RunScripts({
      {"a new delay of 7 s while an inhibit holds the saver off",
       {{.at = 2, .inhibit = Inhibit::Taken},
        {.at = 5, .read = {kIdle}},
        {.at = 10, .signals = {SIGHUP}, .fileDelay = 7},
        {.at = 17, .read = {kIdle}},
        {.at = 30, .inhibit = Inhibit::Ended}},
       {"open 7 s at 10", "start 37", "stop 37"}},
      {"a file with no good delay: the delay and the source stay",
       {{.at = 2, .inhibit = Inhibit::Taken},
        {.at = 5, .read = {kIdle}},
        {.at = 10, .signals = {SIGHUP}},
        {.at = 30, .inhibit = Inhibit::Ended}},
       {"start 35", "stop 35"}},
  });
}

}  // namespace
}  // namespace sq::idle
