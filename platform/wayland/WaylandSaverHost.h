// The saver window's host on Wayland: the system clock, the settings file, the scene's
// output as the screen (its top-left corner the origin of the pointer's coordinates),
// the pointer as the seat's events report it, a ShmPresenter as presenter, and the
// Qt text renderer on Qt's offscreen platform. As on X11 there is no password of the
// old Windows kind (the saver may always close) and no system flag that a saver runs;
// the cursor is hidden by the seat's input over every surface of the saver.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/qtbase/QtTextRenderer.h"
#include "platform/linux/SystemClock.h"
#include "platform/wayland/ShmPresenter.h"
#include "saver/SaverHost.h"

namespace sq::wayland {

class WaylandSaverHost final : public SaverHost {
 public:
  // The scene's surface is `width` x `height`; `pointer` tells where the pointer is.
  WaylandSaverHost(ShmPresenter& presenter, std::int32_t width, std::int32_t height, double dotsPerInch,
                   std::function<Point()> pointer);

  std::uint32_t TickCount() override { return clock_.TickCount(); }
  std::int32_t LocalSecond() override { return clock_.LocalSecond(); }
  std::uint32_t MillisecondsSinceMidnight() override { return clock_.MillisecondsSinceMidnight(); }

  std::unique_ptr<ValueStore> OpenStore() override;

  std::int32_t ScreenWidth() override { return width_; }
  std::int32_t ScreenHeight() override { return height_; }
  void SetBounds(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  std::int32_t ClientWidth() override { return width_; }
  std::int32_t ClientHeight() override { return height_; }
  Point CursorPos() override { return pointer_(); }
  void HideCursor() override {}
  void BecomePreviewChild() override {}

  FramePresenter& Presenter() override { return presenter_; }
  TextRenderer& Text() override { return text_; }

  void SetScreenSaverRunning(bool) override {}
  bool MayClose() override { return true; }

 private:
  ShmPresenter& presenter_;
  std::int32_t width_, height_;
  std::function<Point()> pointer_;
  linux::SystemClock clock_;
  qt::QtTextRenderer text_;
};

}  // namespace sq::wayland
