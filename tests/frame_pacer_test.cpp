// The frame pacing rule: the interval from start to start, the first frame at once,
// the pause that only the loss of a held activation brings, and the pause while nobody
// can see the saver, which holds whatever the activation, and the pause while the
// presenter cannot take a frame; and the display's refresh, which frames keep to when it
// is slower than the 10 ms interval.
#include "saver/FramePacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace sq {
namespace {

constexpr std::int64_t kMs = 1'000'000;

// One step of a run: an event, then whether a frame may start at `atNs`.
struct Step {
  // Activation, visibility and presenter readiness are separate conditions, so ending one pause
  // must not end another. None changes no condition and only lets time pass.
  enum class Event { None, Active, Inactive, WindowActivated, Hidden, Shown, PresenterBusy, PresenterReady } event;
  std::int64_t atNs;
  bool starts;
  // A refused frame leaves the due time alone: paused at 20 ms, it still reads 10 ms. That old due
  // time has passed when the pause ends, so a frame starts at once and the next is counted from
  // that start.
  std::int64_t dueAfterNs;  // DueNs() after the step
};

struct PacerCase {
  const char* name;
  std::vector<Step> steps;
};

// Each case plays its steps in order on one pacer, since whether a loss of activation pauses
// depends on what came before it. Inactive at 0 ms with no earlier activation still draws, but
// after Active or WindowActivated it stops the frames.
TEST(FramePacer, FollowsTheIntervalAndThePauseRule) {
  using E = Step::Event;
  const PacerCase cases[] = {
      {"first frame at once, then 10 ms from each start",
       {{E::None, 5 * kMs, true, 15 * kMs},
        {E::None, 14 * kMs, false, 15 * kMs},
        {E::None, 15 * kMs, true, 25 * kMs},
        {E::None, 40 * kMs, true, 50 * kMs}}},  // a late frame does not catch up
      {"inactive before any activation keeps drawing",
       {{E::Inactive, 0, true, 10 * kMs}, {E::None, 10 * kMs, true, 20 * kMs}}},
      {"the loss of a held activation pauses until active again",
       {{E::Active, 0, true, 10 * kMs},
        {E::Inactive, 20 * kMs, false, 10 * kMs},
        {E::None, 30 * kMs, false, 10 * kMs},
        {E::Active, 31 * kMs, true, 41 * kMs}}},
      {"a window's activation alone makes a later loss pause",
       {{E::WindowActivated, 0, true, 10 * kMs}, {E::Inactive, 10 * kMs, false, 10 * kMs}}},
      {"hidden pauses until shown, with no frames made up after it",
       {{E::None, 0, true, 10 * kMs},
        {E::Hidden, 10 * kMs, false, 10 * kMs},
        {E::None, 500 * kMs, false, 10 * kMs},
        {E::Shown, 503 * kMs, true, 513 * kMs},
        {E::None, 505 * kMs, false, 513 * kMs}}},
      {"hidden pauses a preview too, which never had an activation",
       {{E::Inactive, 0, true, 10 * kMs}, {E::Hidden, 10 * kMs, false, 10 * kMs}, {E::Shown, 20 * kMs, true, 30 * kMs}}},
      {"shown again while inactive stays paused until active",
       {{E::Active, 0, true, 10 * kMs},
        {E::Hidden, 10 * kMs, false, 10 * kMs},
        {E::Inactive, 20 * kMs, false, 10 * kMs},
        {E::Shown, 30 * kMs, false, 10 * kMs},
        {E::Active, 40 * kMs, true, 50 * kMs}}},
      {"active again while hidden stays paused until shown",
       {{E::Active, 0, true, 10 * kMs},
        {E::Inactive, 10 * kMs, false, 10 * kMs},
        {E::Hidden, 20 * kMs, false, 10 * kMs},
        {E::Active, 30 * kMs, false, 10 * kMs},
        {E::Shown, 40 * kMs, true, 50 * kMs}}},
      {"a busy presenter holds the frame that is due until it is ready",
       {{E::None, 0, true, 10 * kMs},
        {E::PresenterBusy, 12 * kMs, false, 10 * kMs},
        {E::None, 30 * kMs, false, 10 * kMs},
        {E::PresenterReady, 31 * kMs, true, 41 * kMs}}},
      {"a presenter ready again while hidden stays paused until shown",
       {{E::PresenterBusy, 0, false, 0},
        {E::Hidden, 5 * kMs, false, 0},
        {E::PresenterReady, 10 * kMs, false, 0},
        {E::Shown, 20 * kMs, true, 30 * kMs}}},
  };
  for (const PacerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new pacer for each case, so no activation or pause carries over from the one before.
    FramePacer pacer;
    // Due at 0 before any start, so the first frame may start at whatever time the first step
    // asks.
    EXPECT_EQ(pacer.DueNs(), 0);
    for (const Step& s : c.steps) {
      if (s.event == E::Active) pacer.ApplicationActive(true);
      if (s.event == E::Inactive) pacer.ApplicationActive(false);
      if (s.event == E::WindowActivated) pacer.WindowActivated();
      if (s.event == E::Hidden) pacer.Visible(false);
      if (s.event == E::Shown) pacer.Visible(true);
      if (s.event == E::PresenterBusy) pacer.PresenterReady(false);
      if (s.event == E::PresenterReady) pacer.PresenterReady(true);
      // The event must be applied before this call, and DueNs() read after it: a call that returns
      // true also moves the due time on.
      EXPECT_EQ(pacer.StartFrameIfDue(s.atNs), s.starts) << "at " << s.atNs;
      EXPECT_EQ(pacer.DueNs(), s.dueAfterNs) << "at " << s.atNs;
    }
  }
}

// The next due time steps on from the previous due time, not from a slightly late start, so
// wake-up delays do not add up. A start late by a whole refresh begins a new step, and the 10 ms
// minimum holds throughout.
TEST(FramePacer, KeepsToTheDisplaysRefreshWhenItIsSlower) {
  // A sixtieth of a second in nanoseconds, rounded up.
  constexpr std::int64_t k60Hz = 16'666'667;
  struct Start {
    std::int64_t atNs;
    bool starts;
    std::int64_t dueAfterNs;
  };
  struct RefreshCase {
    const char* name;
    // 0 stands for a rate not known, which leaves the 10 ms interval in force.
    std::int64_t displayIntervalNs;
    std::vector<Start> starts;
  };
  // With 60 Hz, a start at 17 ms against a due time of 16.67 gives 33.33, not 33.67. A start at 30
  // ms would also give 33.33, but 10 ms after the start is later, so 40. A start at 35 ms is 18.33
  // late, more than a refresh, so the step restarts at 51.67.
  const RefreshCase cases[] = {
      {"unknown: the 10 ms interval", 0, {{0, true, 10 * kMs}, {10 * kMs, true, 20 * kMs}}},
      {"a display faster than 10 ms: still 10 ms", 6'944'444, {{0, true, 10 * kMs}, {10 * kMs, true, 20 * kMs}}},
      {"60 Hz: one frame a refresh, late wake-ups keep the step",
       k60Hz,
       {{0, true, k60Hz},
        {16 * kMs, false, k60Hz},
        {17 * kMs, true, 2 * k60Hz},
        {2 * k60Hz + 3 * kMs, true, 3 * k60Hz},
        {3 * k60Hz, true, 4 * k60Hz}}},
      {"late by less than a refresh: the step holds, 10 ms after the start at the soonest",
       k60Hz,
       {{0, true, k60Hz}, {30 * kMs, true, 40 * kMs}, {40 * kMs, true, 40 * kMs + k60Hz}}},
      {"late by a whole refresh or more: a new step from this start",
       k60Hz,
       {{0, true, k60Hz}, {35 * kMs, true, 35 * kMs + k60Hz}}},
      {"in step, yet never sooner than 10 ms after a start",
       16 * kMs,
       {{0, true, 16 * kMs}, {23 * kMs, true, 33 * kMs}, {33 * kMs, true, 49 * kMs}}},
  };
  for (const RefreshCase& c : cases) {
    SCOPED_TRACE(c.name);
    FramePacer pacer;
    // Set before the first start, because the first row's due time already depends on it.
    pacer.DisplayInterval(c.displayIntervalNs);
    for (const Start& s : c.starts) {
      EXPECT_EQ(pacer.StartFrameIfDue(s.atNs), s.starts) << "at " << s.atNs;
      EXPECT_EQ(pacer.DueNs(), s.dueAfterNs) << "at " << s.atNs;
    }
  }
}

}  // namespace
}  // namespace sq
