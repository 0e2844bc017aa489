// How often the display shows a new picture, where the platform can tell: a frame drawn
// sooner than the display's next refresh is never seen, only paid for. X11 learns it from
// the Present extension's refresh counter (or RandR's mode), Windows from the monitor's
// settings; Wayland needs none, its compositor asks for each frame.
#pragma once

#include <cstdint>

namespace sq {

class DisplayRefresh {
 public:
  virtual ~DisplayRefresh() = default;

  // Nanoseconds from one refresh to the next as known now; 0 while unknown. The frame
  // loop asks once a frame: it never blocks.
  virtual std::int64_t IntervalNs() = 0;
};

}  // namespace sq
