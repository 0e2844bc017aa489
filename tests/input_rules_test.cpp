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

}  // namespace
}  // namespace sq
