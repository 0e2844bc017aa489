// The window the saver draws in: full screen, or a child of a foreign X11 window.
//
// On X11 with shared memory the back buffer is a ShmWindowImage, whose changed
// rectangles go to the server directly. Otherwise (a display on another machine, an
// unusual visual, another platform) it is the QBackingStore's own image: the scene draws
// straight into it (on xcb it keeps its pixels from one frame to the next) and each
// frame flushes only the rectangles it changed. When the store's image is not 32-bit RGB,
// the scene draws into an image of ours that is copied into the store instead. An
// expose shows the whole image again.
#pragma once

#include <QBackingStore>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWindow>

#include <memory>
#include <vector>

#include "platform/qt/ShmWindowImage.h"
#include "saver/InputRules.h"
#include "scene/Damage.h"
#include "scene/Surface.h"

namespace sq {
class SaverWindow;
}  // namespace sq

namespace sq::qt {

class SaverView final : public QWindow {
 public:
  SaverView();

  // Where the window's key, mouse and focus events go; a preview takes none.
  void Attach(SaverWindow* logic, bool takesInput);

  void ResizeBuffer(int width, int height);
  Surface Buffer();
  void FreeBuffer();
  // Whether the buffer is in memory shared with the X server (else the backing store's).
  bool SharesMemoryWithServer() const { return shm_ != nullptr; }

  // A frame: BeginFrame, the drawing, Present with what changed, EndFrame (which shows it).
  void BeginFrame();
  void Present(const ChangedRects& changed);
  void EndFrame();

  // The pointer's screen position as of the latest event this window received (set from
  // the system at Attach). A full-screen window sees every move, so this is the system's
  // pointer position without asking the X server once per frame.
  QPoint Pointer() const { return pointer_; }

  // Input from any of the saver's windows (this one and the cover windows of the other
  // monitors), with the saver's rules: a key, a click, a move away from the pointer's
  // last sampled position.
  void KeyPressed();
  void MousePressed(const QMouseEvent& event);
  void MouseReleased(const QWindow& source, const QMouseEvent& event);
  void MouseMoved(const QWindow& source, const QMouseEvent& event);

 protected:
  void exposeEvent(QExposeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;  // the pointer's position on entering
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QImage* StoreImage();
  bool UsesOwnImage();

  std::unique_ptr<ShmWindowImage> shm_;
  QBackingStore store_;
  QImage own_;
  QRegion changed_;
  QRegion whole_;  // the whole image, made once per size
  std::vector<QRect> rects_;  // kept from frame to frame
  SaverWindow* logic_ = nullptr;
  bool takesInput_ = false;
  bool painting_ = false;
  bool freed_ = false;
  ClickDetector click_;
  bool shown_ = false;
  QPoint pointer_;
};

}  // namespace sq::qt
