// The saver's QWindow: back buffer in the backing store, partial flushes, input.
#include "platform/qt/SaverView.h"

#include <QCursor>
#include <QEnterEvent>
#include <QExposeEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "platform/qt/CoverWindows.h"
#include "saver/SaverWindow.h"

namespace sq::qt {

namespace {

// What a frame flushes: the changed rectangles, already in the banded form QRegion
// takes as it is (sorted by row then column, one height per band, never touching along
// a band).
QRegion FlushRegion(const ChangedRects& changed, std::vector<QRect>& rects) {
  rects.clear();
  for (const PixelRect& r : changed.Rects()) rects.emplace_back(r.left, r.top, r.right - r.left, r.bottom - r.top);
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

bool IsRgb32Layout(const QImage& image) {
  const QImage::Format f = image.format();
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

SaverView::SaverView() : store_(this) {
  setSurfaceType(QSurface::RasterSurface);
  setTitle(QStringLiteral("Starquill"));
}

void SaverView::Attach(SaverWindow* logic, bool takesInput) {
  logic_ = logic;
  takesInput_ = takesInput;
  pointer_ = QCursor::pos();
}

void SaverView::ResizeBuffer(int width, int height) {
  freed_ = false;
  shm_.reset();
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    shm_ = ShmWindowImage::Create(static_cast<std::uint32_t>(winId()), width, height);
    if (shm_) {
      store_.resize(QSize(0, 0));
      own_ = QImage();
      return;
    }
  }
  store_.resize(QSize(std::max(width, 0), std::max(height, 0)));
  whole_ = QRegion(0, 0, store_.size().width(), store_.size().height());
  own_ = QImage();
  if (UsesOwnImage()) {
    own_ = QImage(store_.size(), QImage::Format_RGB32);
    own_.fill(0);
  }
}

QImage* SaverView::StoreImage() {
  QPaintDevice* device = store_.paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  return static_cast<QImage*>(device);
}

bool SaverView::UsesOwnImage() {
  const QImage* image = StoreImage();
  return image == nullptr || !IsRgb32Layout(*image);
}

Surface SaverView::Buffer() {
  if (freed_) return {};
  if (shm_) return shm_->Pixels();
  QImage* image = own_.isNull() ? StoreImage() : &own_;
  if (image == nullptr || image->isNull()) return {};
  return Surface{reinterpret_cast<std::uint32_t*>(image->bits()), image->width(), image->height(),
                 static_cast<std::int32_t>(image->bytesPerLine() / 4)};
}

void SaverView::FreeBuffer() {
  freed_ = true;
  shm_.reset();
  own_ = QImage();
}

void SaverView::BeginFrame() {
  if (shm_) {
    shm_->WaitUntilRead();
    return;
  }
  // The whole image: the X server may still be reading any part of the last flush.
  store_.beginPaint(whole_);
  painting_ = true;
  changed_ = QRegion();
}

void SaverView::Present(const ChangedRects& changed) {
  if (shm_) {
    shm_->Show(changed.Rects());
    shown_ = shown_ || !changed.Empty();
    return;
  }
  changed_ = FlushRegion(changed, rects_);
}

void SaverView::EndFrame() {
  if (!painting_) return;
  if (!own_.isNull() && !changed_.isEmpty()) {
    QPainter painter(store_.paintDevice());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : changed_) painter.drawImage(r.topLeft(), own_, r);
  }
  store_.endPaint();
  painting_ = false;
  if (changed_.isEmpty()) return;
  store_.flush(changed_);
  shown_ = true;
}

void SaverView::exposeEvent(QExposeEvent*) {
  // What the window showed is gone; the image still holds the latest frame.
  if (!isExposed() || !shown_ || freed_) return;
  if (shm_) {
    shm_->ShowAll();
  } else {
    store_.flush(QRegion(0, 0, width(), height()));
  }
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
  if (event.button() != Qt::LeftButton) return;
  const bool click = click_.LeftReleased(QRect(QPoint(0, 0), source.size()).contains(event.position().toPoint()));
  if (click && takesInput_ && logic_ != nullptr) logic_->Clicked();
}

void SaverView::MouseMoved(const QWindow& source, const QMouseEvent& event) {
  pointer_ = event.globalPosition().toPoint();
  if (!takesInput_ || logic_ == nullptr) return;
  // The rules compare positions in this window's coordinates, wherever the move was.
  const QPoint p = &source == this ? event.position().toPoint() : mapFromGlobal(pointer_);
  logic_->PointerMoved(p.x(), p.y());
}

bool SaverView::event(QEvent* event) {
  if (event->type() == QEvent::Enter) pointer_ = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
  return QWindow::event(event);
}

void SaverView::focusOutEvent(QFocusEvent*) {
  // Qt names only this program's windows: no focus window is another application's.
  QWindow* next = QGuiApplication::focusWindow();
  ActivationTarget target = ActivationTarget::OwnWindow;
  if (next == nullptr) {
    target = ActivationTarget::OtherApplication;
  } else if (next == this || dynamic_cast<CoverWindow*>(next) != nullptr) {
    target = ActivationTarget::SaverOrCover;
  }
  if (takesInput_ && logic_ != nullptr && DeactivationCloses(target)) logic_->Deactivated();
}

}  // namespace sq::qt
