// Which monitors get a cover window while the full-screen saver runs. The scene runs on
// the primary monitor only; every other monitor that shows something the saver window
// does not already hide gets one borderless window of the background colour.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sq {

// A monitor's rectangle in the window system's desktop coordinates (pixels).
struct MonitorRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;  // exclusive
  std::int32_t bottom = 0;

  bool Empty() const { return right <= left || bottom <= top; }
  bool Contains(const MonitorRect& r) const {
    return left <= r.left && top <= r.top && r.right <= right && r.bottom <= bottom;
  }
  friend bool operator==(const MonitorRect&, const MonitorRect&) = default;
};

struct Monitor {
  MonitorRect rect;
  bool primary = false;
};

// The rectangles to cover, in the order the monitors come: every monitor but the primary
// (the first one when none says it is), leaving out empty ones and those that the
// primary or another covered monitor already spans (mirrored outputs).
std::vector<MonitorRect> CoverRects(std::span<const Monitor> monitors);

}  // namespace sq
