// For the benchmark scripts only: when STARQUILL_FRAME_REPORT names a file, a saver
// run writes how many frames it drew in how many seconds there, at its end.
#pragma once

#include <cstdint>

namespace sq::win32 {

class FrameReport {
 public:
  FrameReport();  // the run starts now
  void Write(std::int64_t frames) const;

 private:
  std::uint64_t startMs_;
};

}  // namespace sq::win32
