// A saver host without a window or a system, for the offline render mode: the clock
// stands still until stepped, the screen is the picture's size, the pointer rests at
// (0, 0), nothing is told to the system, and the saver may always close. Its frames go
// to a FramePresenter that shows nothing: a MemoryImage by default, or the platform's
// own bitmap where its text renderer can draw only there (a GDI DIB section).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "saver/FramePresenter.h"
#include "saver/MemoryImage.h"
#include "saver/SaverHost.h"
#include "scene/Clock.h"

namespace sq {

class OffscreenHost final : public SaverHost {
 public:
  using StoreOpener = std::function<std::unique_ptr<ValueStore>()>;

  OffscreenHost(std::int32_t width, std::int32_t height, StoreOpener openStore, TextRenderer& text,
                FramePresenter& presenter);

  // The clock: the tick counter, and the local seconds field that follows it.
  void SetTick(std::uint32_t tick);
  void SetSeed(std::uint32_t seed) { seed_ = seed; }

  std::uint32_t TickCount() override { return tick_; }
  std::int32_t LocalSecond() override;
  std::uint32_t MillisecondsSinceMidnight() override { return seed_; }

  std::unique_ptr<ValueStore> OpenStore() override { return openStore_(); }

  std::int32_t ScreenWidth() override { return width_; }
  std::int32_t ScreenHeight() override { return height_; }
  void SetBounds(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  std::int32_t ClientWidth() override { return width_; }
  std::int32_t ClientHeight() override { return height_; }
  Point CursorPos() override { return {}; }
  void HideCursor() override {}
  void BecomePreviewChild() override {}

  FramePresenter& Presenter() override { return presenter_; }
  TextRenderer& Text() override { return text_; }

  void SetScreenSaverRunning(bool) override {}
  bool MayClose() override { return true; }

 private:
  std::int32_t width_, height_;
  StoreOpener openStore_;
  TextRenderer& text_;
  FramePresenter& presenter_;
  std::uint32_t tick_ = 0;
  std::uint32_t seed_ = 0;
};

}  // namespace sq
