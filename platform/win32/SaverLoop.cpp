// The message loop and the frame tick. Frames come only when the queue is empty, at
// most one every 10 ms measured from the start of the previous one, never inside
// another, and not while the application is inactive. Between frames the thread
// sleeps until the next frame is due or a message comes (FrameTimer).
#include "platform/win32/FrameTimer.h"
#include "platform/win32/MonotonicClock.h"
#include "platform/win32/SaverShell.h"

namespace sq::win32 {

namespace {

constexpr std::int64_t kFrameIntervalUs = 10000;
// A preview also looks for its host window this often, in case no WM_DESTROY came.
constexpr DWORD kHostPollMs = 200;

}  // namespace

bool SaverShell::Ticking() const { return created_ && appActive_ && !logic_.Closed() && !host_.QuitRequested(); }

bool SaverShell::HostGone() const {
  return previewHost_ && (!IsWindow(previewHost_) || !IsWindow(window_));
}

void SaverShell::Run() {
  if (!created_) return;
  FrameTimer timer;
  std::int64_t due = 0;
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
    const std::int64_t now = NowMicroseconds();
    if (now >= due) {
      due = now + kFrameIntervalUs;
      logic_.DrawFrame();
      ++framesDrawn_;
      continue;  // messages first, then the next frame when it is due
    }
    timer.WaitUntil(due, wait);
  }
}

}  // namespace sq::win32
