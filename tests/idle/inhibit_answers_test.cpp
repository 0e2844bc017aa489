// The desktops' inhibitor answers: logind's list of blocked operations, and which
// inhibit the watcher's rules are told of.
#include <gtest/gtest.h>

#include "platform/idle/InhibitAnswers.h"

namespace sq::idle {
namespace {

TEST(InhibitAnswersTest, LogindBlocksIdleOnlyForTheWholeWordIdle) {
  const struct {
    const char* list;
    bool blocks;
  } cases[] = {
      {"idle", true},
      {"shutdown:sleep:idle", true},
      {"idle:handle-lid-switch", true},
      {"sleep:idle:shutdown", true},
      {"", false},
      {"shutdown:sleep", false},
      {"idleness", false},
      {"handle-idle:sleep", false},
      {":", false},
      {"sleep::", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LogindBlocksIdle(c.list), c.blocks) << "'" << c.list << "'";
}

TEST(InhibitAnswersTest, ADesktopsInhibitIsAskedAgainEvenBesideOurs) {
  EXPECT_EQ(CombineInhibitions(false, false), Inhibition::None);
  EXPECT_EQ(CombineInhibitions(true, false), Inhibition::Notified);
  EXPECT_EQ(CombineInhibitions(false, true), Inhibition::Asked);
  EXPECT_EQ(CombineInhibitions(true, true), Inhibition::Asked);
}

}  // namespace
}  // namespace sq::idle
