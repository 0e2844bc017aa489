// The frame loop's wait on Windows: the thread's messages are dispatched, and between
// them the thread sleeps until the next frame is due or a message arrives, on a
// waitable timer set in 100-nanosecond units (a plain timeout counts whole milliseconds
// and overshoots the 10 ms interval). High resolution where the system offers it; the
// system timer is asked for its finest period meanwhile.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "platform/win32/MonotonicClock.h"
#include "saver/EventWait.h"

namespace sq::win32 {

class Win32EventWait final : public EventWait {
 public:
  // `ended` says whether the loop is over (the window has closed or gone), asked before
  // each message; `pollMs` bounds every sleep (INFINITE: a message or the deadline
  // alone ends it), for what no message announces.
  Win32EventWait(std::function<bool()> ended, DWORD pollMs);
  ~Win32EventWait() override;
  Win32EventWait(const Win32EventWait&) = delete;
  Win32EventWait& operator=(const Win32EventWait&) = delete;

  // The performance counter, in whole microseconds.
  std::int64_t NowNs() override { return NowMicroseconds() * 1000; }
  // False once the loop is over, or when WM_QUIT came.
  bool WaitUntil(std::int64_t deadlineNs) override;

 private:
  // Dispatches the messages waiting; false once the loop is over. `handled` tells
  // whether there were any.
  bool DispatchWaiting(bool& handled);
  void SleepUntil(std::int64_t deadlineNs);

  std::function<bool()> ended_;
  DWORD pollMs_;
  HANDLE timer_;
};

}  // namespace sq::win32
