// The idle watcher's settings file, as read again on SIGHUP: the last good line wins,
// and nothing else in the file is taken for a delay.
#include <gtest/gtest.h>

#include "launcher/IdleConf.h"

namespace sq {
namespace {

TEST(IdleConfTest, TheLastLineWithAGoodDelayWins) {
  const struct {
    const char* text;
    std::optional<int> seconds;
  } cases[] = {
      {"STARQUILL_IDLE_SECONDS=300\n", 300},
      {"STARQUILL_IDLE_SECONDS=300", 300},  // no newline at the end
      {"STARQUILL_IDLE_SECONDS=300\nSTARQUILL_IDLE_SECONDS=60\n", 60},
      {"STARQUILL_IDLE_SECONDS=60\nSTARQUILL_IDLE_SECONDS=0\n", 60},
      {"STARQUILL_IDLE_SECONDS=60\nSTARQUILL_IDLE_SECONDS=86401\n", 60},
      {"STARQUILL_IDLE_SECONDS=60\nSTARQUILL_IDLE_SECONDS=5m\nOTHER=7\n", 60},
      {"  STARQUILL_IDLE_SECONDS=\"90\"\r\n", 90},
      {"STARQUILL_IDLE_SECONDS='1'\n# STARQUILL_IDLE_SECONDS=5\n", 1},
      {"STARQUILL_IDLE_SECONDS_OLD=60\n", std::nullopt},
      {"STARQUILL_IDLE_SECONDS\nSTARQUILL_IDLE_SECONDS=\n", std::nullopt},
      {"STARQUILL_IDLE_SECONDS=-5\nSTARQUILL_IDLE_SECONDS=\"60\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadIdleConf(c.text), c.seconds) << c.text;
}

}  // namespace
}  // namespace sq
