// The backing store's image as the frame's surface, and its partial flushes.
#include "platform/qt/BackingStoreImage.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace sq::qt {

namespace {

bool IsRgb32Layout(const QImage& image) {
  const QImage::Format f = image.format();
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

BackingStoreImage::BackingStoreImage(QWindow& window) : window_(window), store_(&window) {}

void BackingStoreImage::Resize(std::int32_t width, std::int32_t height) {
  released_ = false;
  store_.resize(QSize(std::max(width, 0), std::max(height, 0)));
  whole_ = QRegion(0, 0, store_.size().width(), store_.size().height());
  own_ = QImage();
  const QImage* image = StoreImage();
  if (image == nullptr || !IsRgb32Layout(*image)) {
    own_ = QImage(store_.size(), QImage::Format_RGB32);
    own_.fill(0);
  }
  // Qt leaves the image null when it cannot have its memory.
  if (width > 0 && height > 0 && Pixels().pixels == nullptr)
    std::fputs(problem_.LineOnce(width, height, "Qt has no image of this size").c_str(), stderr);
}

QImage* BackingStoreImage::StoreImage() {
  QPaintDevice* device = store_.paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  return static_cast<QImage*>(device);
}

Surface BackingStoreImage::Pixels() {
  if (released_) return {};
  QImage* image = own_.isNull() ? StoreImage() : &own_;
  if (image == nullptr || image->isNull()) return {};
  return Surface{reinterpret_cast<std::uint32_t*>(image->bits()), image->width(), image->height(),
                 static_cast<std::int32_t>(image->bytesPerLine() / 4)};
}

Surface BackingStoreImage::BeginFrame() {
  const Surface surface = Pixels();
  if (surface.pixels == nullptr) return {};
  // The whole image: the X server may still be reading any part of the last flush.
  store_.beginPaint(whole_);
  return Pixels();
}

void BackingStoreImage::Show(const ChangedRects& changed) {
  // The changed rectangles are already in the banded form QRegion takes as it is
  // (sorted by row then column, one height per band, never touching along a band).
  rects_.clear();
  for (const PixelRect& r : changed.Rects()) rects_.emplace_back(r.left, r.top, r.right - r.left, r.bottom - r.top);
  QRegion region;
  region.setRects(rects_.data(), static_cast<int>(rects_.size()));
  if (!own_.isNull() && !region.isEmpty()) {
    QPainter painter(store_.paintDevice());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : region) painter.drawImage(r.topLeft(), own_, r);
  }
  store_.endPaint();
  if (region.isEmpty()) return;
  store_.flush(region);
  shown_ = true;
}

void BackingStoreImage::ShowAll() {
  if (released_ || !shown_) return;
  store_.flush(QRegion(0, 0, window_.width(), window_.height()));
}

void BackingStoreImage::Release() {
  released_ = true;
  own_ = QImage();
}

}  // namespace sq::qt
