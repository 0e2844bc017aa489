// The frame loop over a scripted wait: a clock that moves only while the loop waits
// (and while a frame runs, by its cost), and events at set times. Frames come at the
// interval from start to start, a late frame brings no burst, events between frames
// are handled before the next one, the loop sleeps while paused (inactive, or seen by
// nobody) and draws at once when the pause ends, and it ends when the window closes or
// the platform's events end.
#include "saver/FrameLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "saver/SaverWindow.h"
#include "tests/FakeSaverHost.h"

namespace sq {
namespace {

constexpr std::int64_t kMs = 1'000'000;

// What happened, in order: "frame 10" (a frame started at 10 ms), "key 33" (an event
// handled at 33 ms).
using Log = std::vector<std::string>;

std::string At(const char* what, std::int64_t ns) { return std::string(what) + " " + std::to_string(ns / kMs); }

// The platform's side: events at set times, handled when the loop waits; the run
// ends (the platform's events end) at `endNs`.
class ScriptedWait final : public EventWait {
 public:
  struct Event {
    std::int64_t atNs;
    const char* name;
    std::function<void()> run;
  };

  std::int64_t NowNs() override { return now; }

  bool WaitUntil(std::int64_t deadlineNs) override {
    deadlines.push_back(deadlineNs);
    // Asked again while nothing happened since the last wait (no event, no frame, no
    // time passing): the loop spins. A run that keeps spinning is ended.
    if (!progressed_ && ++spins > 100) return false;
    progressed_ = false;
    if (HandleDue()) return true;
    const std::int64_t next = events.empty() ? EventWait::kNoDeadline : events.front().atNs;
    const std::int64_t wake = std::min(deadlineNs, next);
    if (wake > endNs || wake == EventWait::kNoDeadline) return false;  // nothing would wake it
    if (wake > now) {
      now = wake;
      progressed_ = true;
    }
    HandleDue();
    return true;
  }

  // Called by the frame: it starts now and takes `costNs`.
  void Frame(std::int64_t costNs) {
    log.push_back(At("frame", now));
    now += costNs;
    progressed_ = true;
  }

  std::int64_t now = 0;
  std::int64_t endNs = EventWait::kNoDeadline;
  std::deque<Event> events;  // in time order
  std::vector<std::int64_t> deadlines;
  Log log;
  int spins = 0;

 private:
  bool progressed_ = true;  // since the last wait: an event, a frame or time passed

  bool HandleDue() {
    bool handled = false;
    while (!events.empty() && events.front().atNs <= now) {
      const Event event = events.front();
      events.pop_front();
      log.push_back(At(event.name, now));
      if (event.run) event.run();
      handled = progressed_ = true;
    }
    return handled;
  }
};

// The loop on a full-screen saver window over the fake host.
struct LoopRun {
  testing::FakeSaverHost host;
  SaverWindow window{host, false};
  ScriptedWait wait;
  FrameLoop loop{wait, window};
  std::vector<std::int64_t> costs;  // of the frames in turn; the last one for the rest

  LoopRun() {
    window.Create();
    host.duringFrame = [this] {
      const std::size_t frame = static_cast<std::size_t>(host.presents - 1);
      wait.Frame(costs.empty() ? kMs : costs[std::min(frame, costs.size() - 1)]);
    };
  }

  void Schedule(std::int64_t ms, const char* name, std::function<void()> run = {}) {
    wait.events.push_back({ms * kMs, name, std::move(run)});
  }
};

TEST(FrameLoop, DrawsAtTheIntervalAndHandlesEventsBetweenFrames) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> costsMs;
    std::vector<std::pair<std::int64_t, const char*>> events;  // at ms
    std::int64_t endMs;
    Log expected;
  };
  const Case cases[] = {
      {"the first frame at once, then one every 10 ms from start to start",
       {1},
       {},
       45,
       {"frame 0", "frame 10", "frame 20", "frame 30", "frame 40"}},
      {"a frame as long as the interval: the next starts as it ends",
       {10},
       {},
       35,
       {"frame 0", "frame 10", "frame 20", "frame 30"}},
      {"a late frame does not cause a burst: the interval counts from its start",
       {1, 27, 1},
       {},
       60,
       {"frame 0", "frame 10", "frame 37", "frame 47", "frame 57"}},
      {"events between frames, and one during a frame, come before the next frame",
       {2},
       {{3, "move"}, {11, "key"}, {15, "move"}, {15, "move"}},
       25,
       {"frame 0", "move 3", "frame 10", "key 12", "move 15", "move 15", "frame 20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopRun run;
    for (const std::int64_t cost : c.costsMs) run.costs.push_back(cost * kMs);
    for (const auto& [ms, name] : c.events) run.Schedule(ms, name);
    run.wait.endNs = c.endMs * kMs;
    run.loop.Run();
    EXPECT_EQ(run.wait.log, c.expected);
    EXPECT_EQ(run.wait.spins, 0);
    const auto frames = std::count_if(c.expected.begin(), c.expected.end(),
                                      [](const std::string& e) { return e.starts_with("frame"); });
    EXPECT_EQ(run.loop.Report().Frames(), frames);
    EXPECT_EQ(run.host.presents, frames);
  }
}

// A display whose rate becomes known after the first frames, as X11's does.
class ScriptedRefresh final : public DisplayRefresh {
 public:
  std::int64_t IntervalNs() override { return ++asked > 2 ? 20 * kMs : 0; }
  int asked = 0;
};

TEST(FrameLoop, KeepsToTheDisplaysRefreshOnceKnown) {
  testing::FakeSaverHost host;
  SaverWindow window{host, false};
  window.Create();
  ScriptedWait wait;
  host.duringFrame = [&wait] { wait.Frame(kMs); };
  ScriptedRefresh refresh;
  FrameLoop loop{wait, window, &refresh};
  wait.events.push_back({5 * kMs, "key", {}});
  wait.endNs = 75 * kMs;
  loop.Run();
  EXPECT_EQ(wait.log, (Log{"frame 0", "key 5", "frame 10", "frame 20", "frame 40", "frame 60"}));
  // Asked once a frame, not at each wake-up.
  EXPECT_EQ(refresh.asked, 5);
}

TEST(FrameLoop, SleepsWithoutADeadlineWhilePausedAndResumesAtOnce) {
  struct Case {
    const char* name;
    bool activatedFirst;  // the application had been active before it went inactive
    Log expected;
  };
  const Case cases[] = {
      {"inactive after being active: no frames until active again",
       true,
       {"activate 0", "frame 0", "frame 10", "inactive 15", "active 52", "frame 52", "frame 62"}},
      {"inactive from the start (a preview's host has the focus): frames go on",
       false,
       {"frame 0", "frame 10", "inactive 15", "frame 20", "frame 30", "frame 40", "frame 50", "active 52", "frame 60"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopRun run;
    if (c.activatedFirst) run.Schedule(0, "activate", [&] { run.loop.WindowActivated(); });
    run.Schedule(15, "inactive", [&] { run.loop.ApplicationActive(false); });
    run.Schedule(52, "active", [&] { run.loop.ApplicationActive(true); });
    run.wait.endNs = 65 * kMs;
    run.loop.Run();
    EXPECT_EQ(run.wait.log, c.expected);
    EXPECT_EQ(run.wait.spins, 0);
    // While paused the loop asks for no deadline at all: only an event wakes it.
    const bool sleptWithoutDeadline = std::find(run.wait.deadlines.begin(), run.wait.deadlines.end(),
                                                EventWait::kNoDeadline) != run.wait.deadlines.end();
    EXPECT_EQ(sleptWithoutDeadline, c.activatedFirst);
  }
}

TEST(FrameLoop, DrawsNothingWhileNobodyCanSeeItAndResumesAtOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int64_t, bool>> visibility;  // at ms: visible or not
    std::int64_t endMs;
    Log expected;
  };
  const Case cases[] = {
      {"hidden for half a second: one frame as it ends, none made up after",
       {{15, false}, {523, true}},
       540,
       {"frame 0", "frame 10", "hidden 15", "shown 523", "frame 523", "frame 533"}},
      {"hidden before the first frame: none until shown",
       {{0, false}, {40, true}},
       55,
       {"hidden 0", "shown 40", "frame 40", "frame 50"}},
      {"hidden twice in a row, and shown twice: the second word changes nothing",
       {{15, false}, {17, false}, {300, true}, {302, true}},
       315,
       {"frame 0", "frame 10", "hidden 15", "hidden 17", "shown 300", "frame 300", "shown 302", "frame 310"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopRun run;
    for (const auto& [ms, visible] : c.visibility)
      run.Schedule(ms, visible ? "shown" : "hidden", [&run, visible = visible] { run.loop.Visible(visible); });
    run.wait.endNs = c.endMs * kMs;
    run.loop.Run();
    EXPECT_EQ(run.wait.log, c.expected);
    EXPECT_EQ(run.wait.spins, 0);
    // Hidden, the loop asks for no deadline: only an event wakes it, no timer.
    const auto unbounded = std::count(run.wait.deadlines.begin(), run.wait.deadlines.end(), EventWait::kNoDeadline);
    EXPECT_GE(unbounded, 1);
  }
}

TEST(FrameLoop, EndsWhenTheWindowClosesOrTheEventsEnd) {
  {
    SCOPED_TRACE("a key closes the window");
    LoopRun run;
    run.Schedule(33, "key", [&] { run.window.KeyPressed(); });
    run.loop.Run();
    EXPECT_TRUE(run.window.Closed());
    const Log expected{"frame 0", "frame 10", "frame 20", "frame 30", "key 33"};
    EXPECT_EQ(run.wait.log, expected);
    EXPECT_EQ(run.wait.now, 33 * kMs);  // no wait after the close
  }
  {
    SCOPED_TRACE("the platform's events end (the window was destroyed)");
    LoopRun run;
    run.wait.endNs = 15 * kMs;
    run.loop.Run();
    EXPECT_FALSE(run.window.Closed());
    EXPECT_EQ(run.loop.Report().Frames(), 2);
  }
}

TEST(FrameReport, CountsFramesFromTheFirstStartToTheLast) {
  FrameReport report;
  EXPECT_EQ(report.Line(), "starquill: 0 frames in 0.000 s\n");
  report.FrameStarted(5 * kMs);
  EXPECT_EQ(report.Line(), "starquill: 1 frames in 0.000 s\n");
  for (std::int64_t ms = 15; ms <= 2505; ms += 10) report.FrameStarted(ms * kMs);
  EXPECT_EQ(report.Frames(), 251);
  EXPECT_DOUBLE_EQ(report.Seconds(), 2.5);
  EXPECT_EQ(report.Line(), "starquill: 251 frames in 2.500 s\n");

  // Written only when the environment asks for it (the benchmark scripts).
  const char* const name = "STARQUILL_REPORT_FRAMES";
  const char* const before = std::getenv(name);
  const std::string saved = before != nullptr ? before : "";
  unsetenv(name);
  EXPECT_EQ(report.RequestedLine(), "");
  setenv(name, "1", 1);
  EXPECT_EQ(report.RequestedLine(), report.Line());
  if (before != nullptr) {
    setenv(name, saved.c_str(), 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace
}  // namespace sq
