// A waitable timer and MsgWaitForMultipleObjectsEx.
#include "platform/win32/FrameTimer.h"

#include <mmsystem.h>

#include "platform/win32/MonotonicClock.h"

namespace sq::win32 {

namespace {

// Not yet in every SDK's headers; systems before Windows 10 1803 refuse it.
constexpr DWORD kHighResolutionTimer = 0x00000002;

}  // namespace

FrameTimer::FrameTimer() {
  timer_ = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
  if (!timer_) timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  timeBeginPeriod(1);
}

FrameTimer::~FrameTimer() {
  timeEndPeriod(1);
  if (timer_) CloseHandle(timer_);
}

void FrameTimer::WaitUntil(std::int64_t dueUs, DWORD maxMs) {
  const std::int64_t remainingUs = dueUs - NowMicroseconds();
  if (remainingUs <= 0) return;
  LARGE_INTEGER relative;
  relative.QuadPart = -remainingUs * 10;  // negative: relative, in 100 ns
  if (!timer_ || !SetWaitableTimer(timer_, &relative, 0, nullptr, nullptr, FALSE)) {
    // No timer: a timeout in whole milliseconds, rounded up so no frame comes early.
    const std::int64_t ms = (remainingUs + 999) / 1000;
    WaitForMessage(static_cast<DWORD>(ms < maxMs ? ms : maxMs));
    return;
  }
  MsgWaitForMultipleObjectsEx(1, &timer_, maxMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void FrameTimer::WaitForMessage(DWORD maxMs) {
  MsgWaitForMultipleObjectsEx(0, nullptr, maxMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

}  // namespace sq::win32
