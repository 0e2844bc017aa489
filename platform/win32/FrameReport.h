// For the benchmark scripts only: with STARQUILL_REPORT_FRAMES in the environment, a
// saver run ends by writing "starquill: N frames in S s" to the standard error output.
#pragma once

#include <cstdint>

namespace sq::win32 {

class FrameReport {
 public:
  FrameReport();  // the run starts now
  void Write(std::int64_t frames) const;

 private:
  std::int64_t startUs_;
};

}  // namespace sq::win32
