// The frame count the benchmark scripts read: with STARQUILL_REPORT_FRAMES in the
// environment, a saver run ends by writing "starquill: N frames in S s" to the standard
// error output, S being the time from the first frame's start to the last one's.
#pragma once

#include <cstdint>
#include <string>

namespace sq {

class FrameReport {
 public:
  // A frame starts at `nowNs` (the frame loop's monotonic clock).
  void FrameStarted(std::int64_t nowNs);

  std::int64_t Frames() const { return frames_; }
  // From the first frame's start to the latest one's; 0 before the first.
  double Seconds() const;

  // "starquill: N frames in S s" and a newline, S with three decimals.
  std::string Line() const;
  // The line when the environment asks for it, else nothing.
  std::string RequestedLine() const;

 private:
  std::int64_t frames_ = 0;
  std::int64_t firstStartNs_ = 0;
  std::int64_t lastStartNs_ = 0;
};

}  // namespace sq
