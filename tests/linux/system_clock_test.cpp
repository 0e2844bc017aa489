// The local second follows the time zone, also one whose offset has seconds, and moves
// on with each second of the clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <thread>

#include "platform/linux/SystemClock.h"

namespace {

class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      old_ = old;
      hadOld_ = true;
    }
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (hadOld_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

TEST(SystemClock, LocalSecondFollowsTheZoneAcrossSeconds) {
  // Local time 30 s ahead of UTC.
  const TimeZone zone("<+000030>-00:00:30");
  sq::linux::SystemClock clock;
  std::set<std::time_t> seen;
  const std::time_t end = std::time(nullptr) + 4;
  while (seen.size() < 3 && std::time(nullptr) < end) {
    const std::time_t before = std::time(nullptr);
    const std::int32_t second = clock.LocalSecond();
    if (std::time(nullptr) != before) continue;  // the second turned meanwhile
    ASSERT_EQ(second, static_cast<std::int32_t>((before + 30) % 60)) << "at " << before;
    seen.insert(before);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_GE(seen.size(), 2u);
}

}  // namespace
