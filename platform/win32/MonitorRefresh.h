// The primary monitor's refresh interval on Windows, as the display settings report it
// (the mode's vertical refresh, in whole hertz). 0 and 1 mean the hardware's default
// rate, which the system does not name: unknown. Read at the start and again when the
// display settings change.
#pragma once

#include <cstdint>

#include "saver/DisplayRefresh.h"

namespace sq::win32 {

class MonitorRefresh final : public DisplayRefresh {
 public:
  MonitorRefresh() { Update(); }

  // Reads the rate again (WM_DISPLAYCHANGE).
  void Update();

  std::int64_t IntervalNs() override { return intervalNs_; }

 private:
  std::int64_t intervalNs_ = 0;
};

}  // namespace sq::win32
