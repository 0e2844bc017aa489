// Creating, handing out and copying the DIB section behind the back buffer.
#include "platform/win32/DibSection.h"

namespace sq::win32 {

DibSection::DibSection() : dc_(CreateCompatibleDC(nullptr)) {}

DibSection::~DibSection() {
  Release();
  if (dc_) DeleteDC(dc_);
}

Surface DibSection::Allocate(std::int32_t width, std::int32_t height) {
  Release();
  if (!dc_ || width <= 0 || height <= 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows top to bottom, as Surface has them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_ || !bits) {
    Release();
    return {};
  }
  original_ = SelectObject(dc_, bitmap_);
  surface_ = Surface{static_cast<std::uint32_t*>(bits), width, height, width};
  return surface_;
}

void DibSection::Release() {
  if (bitmap_) {
    SelectObject(dc_, original_);
    DeleteObject(bitmap_);
  }
  bitmap_ = nullptr;
  original_ = nullptr;
  surface_ = {};
}

Surface DibSection::Pixels() const {
  GdiFlush();
  return surface_;
}

void DibSection::CopyTo(HDC target, const ChangedRects& changed) const {
  if (!bitmap_ || !target) return;
  // One copy per changed rectangle: under Wine this cost the saver and the X server
  // less than one copy of their bounding rectangle (bench/saver_cpu_wine.sh).
  for (const PixelRect& r : changed.Rects())
    BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, dc_, r.left, r.top, SRCCOPY);
}

void DibSection::CopyAllTo(HDC target) const {
  if (!bitmap_ || !target) return;
  BitBlt(target, 0, 0, surface_.width, surface_.height, dc_, 0, 0, SRCCOPY);
}

}  // namespace sq::win32
