// The click and deactivation rules the shells share.
#include "saver/InputRules.h"

#include <gtest/gtest.h>

#include <string>

namespace sq {
namespace {

TEST(ClickDetector, OnlyAPressFollowedByAReleaseInsideClicks) {
  // Each case: the events in order ('p' press, 'i' release inside, 'o' release outside,
  // 'c' cancel) and the releases that make a click ('1') or not ('0').
  struct Case {
    const char* events;
    const char* clicks;
  } const cases[] = {
      {"pi", "1"}, {"po", "0"}, {"i", "0"}, {"pii", "10"}, {"pci", "0"}, {"ppi", "1"}, {"poi", "00"}, {"pipi", "11"},
  };
  for (const Case& c : cases) {
    ClickDetector detector;
    std::string clicks;
    for (const char* e = c.events; *e != '\0'; ++e) {
      if (*e == 'p') detector.LeftPressed();
      if (*e == 'c') detector.Cancel();
      if (*e == 'i' || *e == 'o') clicks += detector.LeftReleased(*e == 'i') ? '1' : '0';
    }
    EXPECT_EQ(clicks, c.clicks) << c.events;
    EXPECT_FALSE(detector.Pressed()) << c.events;
  }
}

TEST(DeactivationCloses, OnlyAnotherWindowOfThisProgram) {
  EXPECT_FALSE(DeactivationCloses(ActivationTarget::Nowhere));
  EXPECT_FALSE(DeactivationCloses(ActivationTarget::OtherApplication));
  EXPECT_FALSE(DeactivationCloses(ActivationTarget::SaverOrCover));
  EXPECT_TRUE(DeactivationCloses(ActivationTarget::OwnWindow));
}

TEST(ActivationWatch, LostOnlyWhenNoneIsActiveAfterOneWas) {
  // Each case: after each batch of events, whether one of the saver's windows is active
  // ('1') or none ('0'), and the batches that lose the activation ('L') or not ('.').
  struct Case {
    const char* batches;
    const char* losses;
  } const cases[] = {
      {"0", "."},          // never activated (a compositor that activates nothing)
      {"000", "..."},
      {"10", ".L"},        // activated, then another window took it
      {"0110", "...L"},    // activated late
      {"1111", "...."},    // the activation moved between the saver and a cover
      {"1010", ".L.L"},    // each loss counts
      {"100", ".L."},      // one loss is reported once
  };
  for (const Case& c : cases) {
    ActivationWatch watch;
    std::string losses;
    for (const char* b = c.batches; *b != '\0'; ++b) losses += watch.Lost(*b == '1') ? 'L' : '.';
    EXPECT_EQ(losses, c.losses) << c.batches;
  }
}

}  // namespace
}  // namespace sq
