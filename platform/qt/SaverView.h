// The window the saver draws in: full screen, or a child of a foreign X11 window. Its
// frames reach it through one presenter, chosen once: X shared memory where the server
// offers it (ShmWindowImage), else Qt's backing store (BackingStoreImage). An expose
// shows the whole last frame again. It takes the input of the saver's windows.
#pragma once

#include <QPoint>
#include <QWindow>

#include <cstdint>
#include <memory>

#include "saver/FramePresenter.h"
#include "saver/InputRules.h"

namespace sq {
class SaverWindow;
}  // namespace sq

namespace sq::qt {

class SaverView final : public QWindow {
 public:
  SaverView();

  // Where the window's key, mouse and focus events go; a preview takes none.
  void Attach(SaverWindow* logic, bool takesInput);

  // Before the first Presenter call: the frames go to `window`, an X11 window of the
  // saver's own made without Qt (ChildWindow), and this one is never made, unless that
  // window cannot take frames in shared memory.
  void DrawInto(std::uint32_t window) { target_ = window; }

  // How frames reach this window, chosen at the first call (which creates the native
  // window) and kept for the window's life.
  FramePresenter& Presenter();
  // Whether the frames are in memory shared with the X server (else the backing store's).
  bool SharesMemoryWithServer() const { return sharesMemory_; }
  // Whether the frames go to the window DrawInto named (after the first Presenter call).
  bool DrawsIntoOtherWindow() const { return target_ != 0 && sharesMemory_; }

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
  std::unique_ptr<FramePresenter> presenter_;
  bool sharesMemory_ = false;
  std::uint32_t target_ = 0;
  SaverWindow* logic_ = nullptr;
  bool takesInput_ = false;
  ClickDetector click_;
  QPoint pointer_;
};

}  // namespace sq::qt
