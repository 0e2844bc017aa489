// The frame count and its line.
#include "saver/FrameReport.h"

#include <cstdio>
#include <cstdlib>

namespace sq {

void FrameReport::FrameStarted(std::int64_t nowNs) {
  // Only the first frame sets the start, so N frames span N - 1 intervals: 101 frames 10 ms apart
  // give 1.000 s.
  if (frames_++ == 0) firstStartNs_ = nowNs;
  lastStartNs_ = nowNs;
}

double FrameReport::Seconds() const { return static_cast<double>(lastStartNs_ - firstStartNs_) / 1e9; }

std::string FrameReport::Line() const {
  char line[96];
  std::snprintf(line, sizeof line, "starquill: %lld frames in %.3f s\n", static_cast<long long>(frames_), Seconds());
  return line;
}

std::string FrameReport::RequestedLine() const {
  // Only the variable's presence counts: set to 0, it still gives the line.
  return std::getenv("STARQUILL_REPORT_FRAMES") != nullptr ? Line() : std::string();
}

}  // namespace sq
