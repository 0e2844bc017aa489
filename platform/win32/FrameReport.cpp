// The benchmark scripts' frame count, written when the saver run ends.
#include "platform/win32/FrameReport.h"

#include <cstdio>

#include "platform/win32/MonotonicClock.h"
#include "platform/win32/StandardError.h"

namespace sq::win32 {

FrameReport::FrameReport() : startUs_(NowMicroseconds()) {}

void FrameReport::Write(std::int64_t frames) const {
  if (!GetEnvironmentVariableW(L"STARQUILL_REPORT_FRAMES", nullptr, 0)) return;
  char line[96];
  std::snprintf(line, sizeof line, "starquill: %lld frames in %.3f s\n", static_cast<long long>(frames),
                static_cast<double>(NowMicroseconds() - startUs_) / 1e6);
  WriteStandardError(line);
}

}  // namespace sq::win32
