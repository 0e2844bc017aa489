// Frames through Qt's backing store, where the X server cannot share memory with us (a
// display on another machine, an unusual visual) or the platform is not X11. The scene
// draws straight into the store's own image, which on xcb keeps its pixels from one
// frame to the next, and each frame flushes only the rectangles it changed. When the
// store's image is not 32-bit RGB, the scene draws into an image of ours that is copied
// into the store instead.
#pragma once

#include <QBackingStore>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWindow>

#include <vector>

#include "saver/FramePresenter.h"
#include "saver/SurfaceProblem.h"

namespace sq::qt {

class BackingStoreImage final : public FramePresenter {
 public:
  explicit BackingStoreImage(QWindow& window);

  void Resize(std::int32_t width, std::int32_t height) override;
  Surface Pixels() override;
  Surface BeginFrame() override;
  void Show(const ChangedRects& changed) override;
  void ShowAll() override;
  void Release() override;

 private:
  QImage* StoreImage();

  QWindow& window_;
  QBackingStore store_;
  QImage own_;
  QRegion whole_;  // the whole image, made once per size
  std::vector<QRect> rects_;  // kept from frame to frame
  bool released_ = false;
  bool shown_ = false;  // a frame has been flushed: the image holds known pixels
  SurfaceProblem problem_;
};

}  // namespace sq::qt
