// Which monitors the full-screen saver covers with a window of the background colour.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "saver/CoverMonitors.h"

namespace sq {
namespace {

constexpr MonitorRect kMain{0, 0, 1024, 768};
constexpr MonitorRect kRight{1024, 0, 1824, 600};
constexpr MonitorRect kLeft{-1280, -200, 0, 824};

struct CoverCase {
  std::string name;
  std::vector<Monitor> monitors;
  std::vector<MonitorRect> covers;
};

// The case's name in test listings, not its bytes.
void PrintTo(const CoverCase& c, std::ostream* out) { *out << c.name; }

class CoverRectsTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverRectsTest, CoversEveryMonitorButThePrimaryOnce) {
  const CoverCase& c = GetParam();
  EXPECT_EQ(CoverRects(c.monitors), c.covers);
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, CoverRectsTest,
    ::testing::Values(
        CoverCase{"None", {}, {}},
        CoverCase{"PrimaryOnly", {{kMain, true}}, {}},
        CoverCase{"SecondToTheRight", {{kMain, true}, {kRight, false}}, {kRight}},
        CoverCase{"PrimaryListedLast", {{kRight, false}, {kLeft, false}, {kMain, true}}, {kRight, kLeft}},
        // The primary need not start at the origin (X11), nor come first.
        CoverCase{"PrimaryAwayFromOrigin", {{kRight, false}, {{1824, 0, 2624, 600}, true}}, {kRight}},
        CoverCase{"NoneFlaggedFirstIsPrimary", {{kMain, false}, {kRight, false}}, {kRight}},
        // Mirrored outputs: inside the primary, or the same rectangle twice.
        CoverCase{"CloneOfPrimary", {{kMain, true}, {kMain, false}}, {}},
        CoverCase{"InsidePrimary", {{kMain, true}, {{0, 0, 800, 600}, false}}, {}},
        CoverCase{"SameRectTwice", {{kMain, true}, {kRight, false}, {kRight, false}}, {kRight}},
        CoverCase{"InsideAnotherCover", {{kMain, true}, {{1024, 0, 1424, 300}, false}, {kRight, false}}, {kRight}},
        // Overlapping the primary only in part: the whole monitor is covered.
        CoverCase{"OverlapsPrimary", {{kMain, true}, {{900, 0, 1700, 600}, false}}, {{900, 0, 1700, 600}}},
        CoverCase{"EmptyMonitors", {{kMain, true}, {{1024, 0, 1024, 600}, false}, {{0, 0, 10, -5}, false}}, {}},
        CoverCase{"EmptyPrimaryHidesNothing", {{{0, 0, 0, 0}, true}, {kRight, false}}, {kRight}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sq
