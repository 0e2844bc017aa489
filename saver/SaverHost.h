// What the saver window's logic needs from its platform: the clock, the pointer, the
// screen, the presenter of its frames, the system's screen-saver flag, the answer to
// whether the saver may close, and the text renderer.
#pragma once

#include <cstdint>
#include <memory>

#include "saver/FramePresenter.h"
#include "scene/Clock.h"
#include "scene/TextRenderer.h"
#include "settings/ValueStore.h"

namespace sq {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class SaverHost : public Clock {
 public:
  // The settings store, opened for LoadOptions only.
  virtual std::unique_ptr<ValueStore> OpenStore() = 0;

  // Screen and window.
  virtual std::int32_t ScreenWidth() = 0;
  virtual std::int32_t ScreenHeight() = 0;
  virtual void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) = 0;
  virtual std::int32_t ClientWidth() = 0;
  virtual std::int32_t ClientHeight() = 0;
  virtual Point CursorPos() = 0;  // screen coordinates
  virtual void HideCursor() = 0;
  virtual void BecomePreviewChild() = 0;  // the preview host becomes the parent window

  // The back buffer and how its frames reach the window; the same object for the
  // host's whole life.
  virtual FramePresenter& Presenter() = 0;

  virtual TextRenderer& Text() = 0;

  // System services.
  virtual void SetScreenSaverRunning(bool running) = 0;
  // Whether the full-screen saver may close now that the user asked it to: false keeps
  // it running (a system that checks a password and refused it). It may show windows
  // of the system's own and run their messages meanwhile.
  virtual bool MayClose() = 0;
};

}  // namespace sq
