// The message loop and the frame tick. Frames come only when the queue is empty, never
// inside another, and when the FramePacer says they are due. Between frames the thread
// sleeps until the next frame is due or a message comes (FrameTimer).
#include "platform/win32/FrameTimer.h"
#include "platform/win32/MonotonicClock.h"
#include "platform/win32/SaverShell.h"

namespace sq::win32 {

namespace {

// A preview also looks for its host window this often, in case no WM_DESTROY came.
constexpr DWORD kHostPollMs = 200;

}  // namespace

bool SaverShell::Ticking() const { return created_ && !pacer_.Paused() && !logic_.Closed() && !host_.QuitRequested(); }

bool SaverShell::HostGone() const {
  return previewHost_ && (!IsWindow(previewHost_) || !IsWindow(window_));
}

void SaverShell::Run() {
  if (!created_) return;
  FrameTimer timer;
  MSG message;
  while (!host_.QuitRequested()) {
    while (!host_.QuitRequested() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        host_.QuitLoop();
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (host_.QuitRequested() || HostGone()) break;

    const DWORD wait = previewHost_ ? kHostPollMs : INFINITE;
    if (!Ticking()) {
      timer.WaitForMessage(wait);
      continue;
    }
    // The pacer counts in nanoseconds, the clock and the timer in microseconds.
    if (pacer_.StartFrameIfDue(NowMicroseconds() * 1000)) {
      logic_.DrawFrame();
      ++framesDrawn_;
      continue;  // messages first, then the next frame when it is due
    }
    timer.WaitUntil(pacer_.DueNs() / 1000, wait);
  }
}

}  // namespace sq::win32
