// The rule for the cover windows of the full-screen saver.
#include "saver/CoverMonitors.h"

#include <algorithm>

namespace sq {

std::vector<MonitorRect> CoverRects(std::span<const Monitor> monitors) {
  if (monitors.empty()) return {};
  const auto flagged = std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
  const std::size_t primary = flagged != monitors.end() ? static_cast<std::size_t>(flagged - monitors.begin()) : 0;
  const MonitorRect& scene = monitors[primary].rect;

  // A monitor inside another one's rectangle shows part of that one's picture.
  auto hiddenBy = [&](std::size_t i) {
    const MonitorRect& r = monitors[i].rect;
    if (scene.Contains(r)) return true;
    for (std::size_t j = 0; j < monitors.size(); ++j) {
      if (j == i || j == primary || monitors[j].rect.Empty() || !monitors[j].rect.Contains(r)) continue;
      // Of two equal rectangles the first one is covered.
      if (monitors[j].rect != r || j < i) return true;
    }
    return false;
  };

  std::vector<MonitorRect> covers;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (i == primary || monitors[i].rect.Empty() || hiddenBy(i)) continue;
    covers.push_back(monitors[i].rect);
  }
  return covers;
}

}  // namespace sq
