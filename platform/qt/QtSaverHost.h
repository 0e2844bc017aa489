// The saver window's host on Linux: the system clock, the settings file, the primary
// screen (whose top-left corner is the origin of screen coordinates), the pointer as
// the window's events report it, and a SaverView as window and presenter.
//
// Linux has no screen-saver password of the old Windows kind: the saver may always
// close. There is no system flag that a saver runs either; setting it does nothing.
#pragma once

#include <QSize>
#include <QWindow>

#include "platform/qtbase/QtTextRenderer.h"
#include "platform/qt/SaverView.h"
#include "platform/linux/SystemClock.h"
#include "saver/SaverHost.h"

namespace sq::qt {

class QtSaverHost final : public SaverHost {
 public:
  // `previewParent` is the foreign window a preview becomes a child of, `previewSize` its
  // size; null for the full-screen saver.
  QtSaverHost(SaverView& view, double dotsPerInch, QWindow* previewParent = nullptr, QSize previewSize = {});

  std::uint32_t TickCount() override { return clock_.TickCount(); }
  std::int32_t LocalSecond() override { return clock_.LocalSecond(); }
  std::uint32_t MillisecondsSinceMidnight() override { return clock_.MillisecondsSinceMidnight(); }

  std::unique_ptr<ValueStore> OpenStore() override;

  std::int32_t ScreenWidth() override;
  std::int32_t ScreenHeight() override;
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) override;
  std::int32_t ClientWidth() override { return client_.width(); }
  std::int32_t ClientHeight() override { return client_.height(); }
  Point CursorPos() override;
  void HideCursor() override;
  void BecomePreviewChild() override;

  FramePresenter& Presenter() override { return view_.Presenter(); }
  TextRenderer& Text() override { return text_; }

  void SetScreenSaverRunning(bool) override {}
  bool MayClose() override { return true; }

 private:
  SaverView& view_;
  linux::SystemClock clock_;
  QtTextRenderer text_;
  QWindow* previewParent_;
  QSize previewSize_;
  QSize client_;
};

}  // namespace sq::qt
