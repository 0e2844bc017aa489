// The idle watcher's rules over a scripted idle source: each script is the source's,
// the inhibitors' and the saver's events at whole seconds, with the action and the
// wake-up the rules must answer after each.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/idle/WatcherRules.h"

namespace sq::idle {
namespace {

// Drives one WatcherRules object per script through a list of events, with the time passed in, so
// no test waits for real. After each event the script states both the action returned and the
// wake-up then pending. State carries over from step to step, so the order within a script
// matters. Nothing fires by itself: a wake-up asked for has an effect only if the script has a
// Woken step for it.
enum class Event { Idle, Active, InhibitEnded, Woken, SaverOk, SaverFailed, StartFailed, CountAgain };

struct Step {
  int at;  // seconds
  Event event;
  // Only Idle and Woken pass this on. In steps with other events it is filler and is written as
  // kFree.
  Inhibition inhibition;  // the answer, should the rules ask
  Action expected;
  // A point on the script's clock, not a span: a 5 s count begun at 9 is written 14. Empty means
  // that no wake-up may be pending.
  std::optional<int> wakeAt;  // seconds
};

constexpr auto kFree = Inhibition::None;
// An inhibit whose end arrives as an InhibitEnded event, so holding the saver off for it needs no
// wake-up.
constexpr auto kOurs = Inhibition::Notified;
// An inhibit whose end is not announced, so the rules must wake up and ask again, 10 s later in
// the script that uses it.
constexpr auto kDesk = Inhibition::Asked;
constexpr auto kStart = Action::StartSaver;
constexpr auto kStop = Action::StopSaver;
constexpr auto kNothing = Action::None;
constexpr std::optional<int> kNoWake;

void RunScript(const std::string& name, const std::vector<Step>& script) {
  // Every script runs with this 5 s delay, which is where sums such as 9 + 5 = 14 come from.
  WatcherRules rules(std::chrono::seconds(5));
  for (std::size_t i = 0; i < script.size(); ++i) {
    const Step& step = script[i];
    const Millis now = std::chrono::seconds(step.at);
    // Passed as a callable, so the rules decide whether to ask at all. It refers to the current
    // step and is used only within this iteration.
    const auto answer = [&] { return step.inhibition; };
    Action action = Action::None;
    switch (step.event) {
      case Event::Idle: action = rules.Idle(now, answer); break;
      case Event::Active: action = rules.Active(now); break;
      case Event::InhibitEnded: action = rules.InhibitEnded(now); break;
      case Event::Woken: action = rules.Woken(now, answer); break;
      // The second argument says whether the saver failed. It chooses between the ordinary delay
      // and the longer restart pause.
      case Event::SaverOk: action = rules.SaverEnded(now, false); break;
      case Event::SaverFailed: action = rules.SaverEnded(now, true); break;
      // Returns no action, so the script has to expect kNothing here and can check the effect only
      // through the wake-up.
      case Event::StartFailed: rules.StartFailed(now); break;
      case Event::CountAgain: action = rules.CountAgain(now); break;
    }
    const std::string where = name + ", step " + std::to_string(i + 1);
    EXPECT_EQ(action, step.expected) << where;
    const std::optional<Millis> wake = rules.WakeAt();
    // Presence is compared first, so a missing or unexpected wake-up fails here and the values are
    // read only when both exist.
    EXPECT_EQ(wake.has_value(), step.wakeAt.has_value()) << where;
    if (wake && step.wakeAt) {
      EXPECT_EQ(*wake, std::chrono::seconds(*step.wakeAt)) << where;
    }
  }
}

// Input at 20 while the saver is shown gives it 2 s to end by itself, hence the wake-up at 22. Its
// end clears that and starts no count, since the source counts from the input and reports idle
// again at 25.
TEST(WatcherRulesTest, ShowsWhenIdleAndCountsAgainFromTheInputThatEndedIt) {
  RunScript("a key ends the saver",
            {{5, Event::Idle, kFree, kStart, kNoWake},
             {5, Event::Idle, kFree, kNothing, kNoWake},  // told again while shown
             {20, Event::Active, kFree, kNothing, 22},
             {20, Event::SaverOk, kFree, kNothing, kNoWake},
             {25, Event::Idle, kFree, kStart, kNoWake}});
  // With the two events swapped, the end at 20 looks like one without input and starts a count to
  // 25. The input in the same second must cancel it, so the wake at 25 does nothing and the
  // source's own idle starts the saver.
  RunScript("the saver's end is heard before the input",
            {{5, Event::Idle, kFree, kStart, kNoWake},
             {20, Event::SaverOk, kFree, kNothing, 25},
             {20, Event::Active, kFree, kNothing, kNoWake},
             {25, Event::Woken, kFree, kNothing, kNoWake},
             {25, Event::Idle, kFree, kStart, kNoWake}});
  RunScript("ended without input (killed with 0): counted from its end",
            {{5, Event::Idle, kFree, kStart, kNoWake}, {9, Event::SaverOk, kFree, kNothing, 14}, {14, Event::Woken, kFree, kStart, kNoWake}});
  // A wake at 12 must keep the pending 14, or the count would be lost.
  RunScript("woken early does nothing",
            {{5, Event::Idle, kFree, kStart, kNoWake}, {9, Event::SaverOk, kFree, kNothing, 14}, {12, Event::Woken, kFree, kNothing, 14}});
}

TEST(WatcherRulesTest, AnInhibitHoldsTheSaverOffAndTheDelayCountsFromItsEnd) {
  RunScript("ours, ended while idle",
            {{5, Event::Idle, kOurs, kNothing, kNoWake},
             {30, Event::InhibitEnded, kFree, kNothing, 35},
             {35, Event::Woken, kFree, kStart, kNoWake}});
  // Input at 10 ends the idle spell that was held off. The inhibit's end at 30 therefore starts no
  // count, and the next start is left to the source.
  RunScript("ours, input before it ends",
            {{5, Event::Idle, kOurs, kNothing, kNoWake},
             {10, Event::Active, kFree, kNothing, kNoWake},
             {30, Event::InhibitEnded, kFree, kNothing, kNoWake},
             {35, Event::Idle, kFree, kStart, kNoWake}});
  // The inhibit is asked about again when the count runs out at 35, so one taken in between still
  // holds the saver off and its end at 50 starts a new count.
  RunScript("ours, taken again before the delay after its end",
            {{5, Event::Idle, kOurs, kNothing, kNoWake},
             {30, Event::InhibitEnded, kFree, kNothing, 35},
             {35, Event::Woken, kOurs, kNothing, kNoWake},
             {50, Event::InhibitEnded, kFree, kNothing, 55},
             {55, Event::Woken, kFree, kStart, kNoWake}});
  // Finding the desktop free at 25 does not start the saver at once: the full delay is still
  // counted from then, to 30.
  RunScript("a desktop's, asked again until it ends",
            {{5, Event::Idle, kDesk, kNothing, 15},
             {15, Event::Woken, kDesk, kNothing, 25},
             {25, Event::Woken, kFree, kNothing, 30},
             {30, Event::Woken, kFree, kStart, kNoWake}});
  RunScript("an inhibit ending with nothing held off",
            {{1, Event::InhibitEnded, kFree, kNothing, kNoWake}, {5, Event::Idle, kFree, kStart, kNoWake}});
}

// The pause is 60 s from the failure: 10 gives 70, 71 gives 131. Input at 80 drops the wake-up but
// not the pause, so the idle at 85 has to wait for 131.
TEST(WatcherRulesTest, ASaverThatFailedIsNotStartedAgainWithinTheRestartPause) {
  RunScript("crashed without input",
            {{5, Event::Idle, kFree, kStart, kNoWake},
             {10, Event::SaverFailed, kFree, kNothing, 70},
             {70, Event::Woken, kFree, kStart, kNoWake},
             {71, Event::SaverFailed, kFree, kNothing, 131},
             {80, Event::Active, kFree, kNothing, kNoWake},
             {85, Event::Idle, kFree, kNothing, 131},
             {131, Event::Woken, kFree, kStart, kNoWake}});
  RunScript("failed, then input and idle after the pause",
            {{5, Event::Idle, kFree, kStart, kNoWake},
             {6, Event::SaverFailed, kFree, kNothing, 66},
             {7, Event::Active, kFree, kNothing, kNoWake},
             {70, Event::Idle, kFree, kStart, kNoWake}});
  RunScript("could not be started",
            {{5, Event::Idle, kFree, kStart, kNoWake},
             {5, Event::StartFailed, kFree, kNothing, 65},
             {65, Event::Woken, kFree, kStart, kNoWake}});
}

// Stopping is only requested at 8. The new count begins when the saver's end is reported, here in
// the same second, giving 13.
TEST(WatcherRulesTest, CountingAgainOnRequestEndsTheSaverAndCountsFromNow) {
  RunScript("while shown",
            {{5, Event::Idle, kFree, kStart, kNoWake},
             {8, Event::CountAgain, kFree, kStop, kNoWake},
             {8, Event::SaverOk, kFree, kNothing, 13},
             {13, Event::Woken, kFree, kStart, kNoWake}});
  RunScript("while held off",
            {{5, Event::Idle, kOurs, kNothing, kNoWake}, {8, Event::CountAgain, kFree, kNothing, 13}, {13, Event::Woken, kOurs, kNothing, kNoWake}});
  // The source knows nothing of the request at 2 and reports idle at 5. The rules hold that back
  // until 2 + 5 = 7.
  RunScript("while counting: the source's idle before the delay after it waits",
            {{2, Event::CountAgain, kFree, kNothing, kNoWake},
             {5, Event::Idle, kFree, kNothing, 7},
             {7, Event::Woken, kFree, kStart, kNoWake}});
  // Each request comes before the pending wake-up, 10 before 11 and 14 before 15, and moves it on.
  // Once the requests stop, the saver starts 5 s after the last one.
  RunScript("every few seconds while the source counts: never shown",
            {{2, Event::CountAgain, kFree, kNothing, kNoWake},
             {5, Event::Idle, kFree, kNothing, 7},
             {6, Event::CountAgain, kFree, kNothing, 11},
             {10, Event::CountAgain, kFree, kNothing, 15},
             {14, Event::CountAgain, kFree, kNothing, 19},
             {19, Event::Woken, kFree, kStart, kNoWake}});
  RunScript("input after the request: the source's count rules",
            {{2, Event::CountAgain, kFree, kNothing, kNoWake},
             {4, Event::Active, kFree, kNothing, kNoWake},
             {9, Event::Idle, kFree, kStart, kNoWake}});
}

// The wake at 21 comes before the grace ends and keeps 22. The end after the stop starts no count,
// unlike the stop on request above, because input preceded it and the source is already counting.
TEST(WatcherRulesTest, ASaverStillShownAfterInputIsStopped) {
  RunScript("hung: stopped after the grace",
            {{5, Event::Idle, kFree, kStart, kNoWake},
             {20, Event::Active, kFree, kNothing, 22},
             {21, Event::Woken, kFree, kNothing, 22},
             {22, Event::Woken, kFree, kStop, kNoWake},
             {22, Event::SaverOk, kFree, kNothing, kNoWake},
             {27, Event::Idle, kFree, kStart, kNoWake}});
}

}  // namespace
}  // namespace sq::idle
