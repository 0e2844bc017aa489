// The saver's QWindow: its presenter, its expose, and the input of the saver's windows.
#include "platform/qt/SaverView.h"

#include <QCursor>
#include <QEnterEvent>
#include <QExposeEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/qt/BackingStoreImage.h"
#include "platform/qt/CoverWindows.h"
#include "platform/qt/ShmWindowImage.h"
#include "saver/SaverWindow.h"

namespace sq::qt {

SaverView::SaverView() {
  // A raster surface is the kind a QBackingStore can paint to, which the fallback presenter needs.
  setSurfaceType(QSurface::RasterSurface);
  setTitle(QStringLiteral("Starquill"));
}

void SaverView::Attach(SaverWindow* logic, bool takesInput) {
  logic_ = logic;
  takesInput_ = takesInput;
  // Until the first mouse or enter event, Pointer() would otherwise answer (0, 0).
  pointer_ = QCursor::pos();
}

FramePresenter& SaverView::Presenter() {
  if (presenter_) return *presenter_;
  // Only under xcb is winId() an X11 window id. It also creates the native window, so it is not
  // evaluated when target_ is set.
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    presenter_ = ShmWindowImage::Create(target_ != 0 ? target_ : static_cast<std::uint32_t>(winId()));
  // Must come before the fallback: afterwards presenter_ is never null, and the flag would be true
  // for the backing store too.
  sharesMemory_ = presenter_ != nullptr;
  if (!presenter_) presenter_ = std::make_unique<BackingStoreImage>(*this);
  return *presenter_;
}

void SaverView::exposeEvent(QExposeEvent*) {
  // What the window showed is gone; the surface still holds the latest frame.
  if (isExposed() && presenter_) presenter_->ShowAll();
}

void SaverView::keyPressEvent(QKeyEvent*) { KeyPressed(); }

void SaverView::mousePressEvent(QMouseEvent* event) { MousePressed(*event); }

void SaverView::mouseReleaseEvent(QMouseEvent* event) { MouseReleased(*this, *event); }

void SaverView::mouseMoveEvent(QMouseEvent* event) { MouseMoved(*this, *event); }

void SaverView::KeyPressed() {
  if (takesInput_ && logic_ != nullptr) logic_->KeyPressed();
}

void SaverView::MousePressed(const QMouseEvent& event) {
  pointer_ = event.globalPosition().toPoint();
  if (event.button() == Qt::LeftButton) click_.LeftPressed();
}

void SaverView::MouseReleased(const QWindow& source, const QMouseEvent& event) {
  pointer_ = event.globalPosition().toPoint();
  // Another button's release leaves a left press in progress untouched.
  if (event.button() != Qt::LeftButton) return;
  // The detector hears of the release even when no input is taken, so its state follows the
  // button. The position is relative to the source window: at width 1920, x = 1919 is inside and
  // 1920 is outside.
  const bool click = click_.LeftReleased(QRect(QPoint(0, 0), source.size()).contains(event.position().toPoint()));
  if (click && takesInput_ && logic_ != nullptr) logic_->Clicked();
}

void SaverView::MouseMoved(const QWindow& source, const QMouseEvent& event) {
  pointer_ = event.globalPosition().toPoint();
  if (!takesInput_ || logic_ == nullptr) return;
  // The rules compare positions in this window's coordinates, wherever the move was.
  const QPoint p = &source == this ? event.position().toPoint() : mapFromGlobal(pointer_);
  // Can be negative: with this window at (1920, 0), a move over a cover at screen (100, 50)
  // arrives as (-1820, 50).
  logic_->PointerMoved(p.x(), p.y());
}

bool SaverView::event(QEvent* event) {
  if (event->type() == QEvent::Enter) pointer_ = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
  // The base class dispatches to the handlers above; without this call none of them would run.
  return QWindow::event(event);
}

void SaverView::focusOutEvent(QFocusEvent*) {
  // Qt names only this program's windows: no focus window is another application's.
  QWindow* next = QGuiApplication::focusWindow();
  // Stands for a window of this program that is neither this view nor a cover.
  ActivationTarget target = ActivationTarget::OwnWindow;
  if (next == nullptr) {
    target = ActivationTarget::OtherApplication;
  } else if (next == this || dynamic_cast<CoverWindow*>(next) != nullptr) {
    target = ActivationTarget::SaverOrCover;
  }
  if (takesInput_ && logic_ != nullptr && DeactivationCloses(target)) logic_->Deactivated();
}

}  // namespace sq::qt
