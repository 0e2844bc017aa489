// The wait between frames: the thread sleeps until the next frame is due or a message
// arrives, on a waitable timer set in 100-nanosecond units (a plain timeout counts
// whole milliseconds and overshoots the 10 ms interval). High resolution where the
// system offers it; the system timer is asked for its finest period meanwhile.
#pragma once

#include <windows.h>

#include <cstdint>

namespace sq::win32 {

class FrameTimer {
 public:
  FrameTimer();
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  // Returns when a message is waiting, at `dueUs` (NowMicroseconds), or after
  // `maxMs` milliseconds, whichever comes first.
  void WaitUntil(std::int64_t dueUs, DWORD maxMs);
  // Returns when a message is waiting or after `maxMs` (INFINITE: only a message).
  void WaitForMessage(DWORD maxMs);

 private:
  HANDLE timer_;
};

}  // namespace sq::win32
