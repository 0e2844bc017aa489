// The message pump, a waitable timer and MsgWaitForMultipleObjectsEx.
#include "platform/win32/Win32EventWait.h"

#include <mmsystem.h>

#include <utility>

namespace sq::win32 {

namespace {

// Not yet in every SDK's headers; systems before Windows 10 1803 refuse it.
constexpr DWORD kHighResolutionTimer = 0x00000002;

void WaitForMessage(DWORD maxMs) { MsgWaitForMultipleObjectsEx(0, nullptr, maxMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE); }

}  // namespace

Win32EventWait::Win32EventWait(std::function<bool()> ended, DWORD pollMs) : ended_(std::move(ended)), pollMs_(pollMs) {
  timer_ = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
  if (!timer_) timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  timeBeginPeriod(1);
}

Win32EventWait::~Win32EventWait() {
  timeEndPeriod(1);
  if (timer_) CloseHandle(timer_);
}

bool Win32EventWait::WaitUntil(std::int64_t deadlineNs) {
  bool handled = false;
  if (!DispatchWaiting(handled)) return false;
  if (handled || deadlineNs <= NowNs()) return true;
  SleepUntil(deadlineNs);
  return DispatchWaiting(handled);
}

bool Win32EventWait::DispatchWaiting(bool& handled) {
  MSG message;
  while (!ended_() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) return false;
    handled = true;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return !ended_();
}

void Win32EventWait::SleepUntil(std::int64_t deadlineNs) {
  if (deadlineNs == kNoDeadline) {
    WaitForMessage(pollMs_);
    return;
  }
  // The pacer counts in nanoseconds, the clock and the timer in microseconds.
  const std::int64_t remainingUs = deadlineNs / 1000 - NowMicroseconds();
  if (remainingUs <= 0) return;
  LARGE_INTEGER relative;
  relative.QuadPart = -remainingUs * 10;  // negative: relative, in 100 ns
  if (!timer_ || !SetWaitableTimer(timer_, &relative, 0, nullptr, nullptr, FALSE)) {
    // No timer: a timeout in whole milliseconds, rounded up so no frame comes early.
    const std::int64_t ms = (remainingUs + 999) / 1000;
    WaitForMessage(static_cast<DWORD>(ms < pollMs_ ? ms : pollMs_));
    return;
  }
  MsgWaitForMultipleObjectsEx(1, &timer_, pollMs_, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

}  // namespace sq::win32
