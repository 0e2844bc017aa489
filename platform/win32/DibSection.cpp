// Creating, handing out and copying the DIB section behind the frames.
#include "platform/win32/DibSection.h"

#include <string>

#include "platform/win32/StandardError.h"

namespace sq::win32 {

DibSection::DibSection(HWND window) : window_(window), dc_(CreateCompatibleDC(nullptr)) {}

DibSection::~DibSection() {
  Release();
  if (dc_) DeleteDC(dc_);
}

void DibSection::Resize(std::int32_t width, std::int32_t height) {
  Release();
  if (!dc_ || width <= 0 || height <= 0) return;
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
    const DWORD error = GetLastError();
    Release();
    WriteStandardError(problem_.LineOnce(width, height, "CreateDIBSection failed (error " + std::to_string(error) + ")"));
    return;
  }
  original_ = SelectObject(dc_, bitmap_);
  surface_ = Surface{static_cast<std::uint32_t*>(bits), width, height, width};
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

Surface DibSection::Pixels() {
  GdiFlush();
  return surface_;
}

void DibSection::Show(const ChangedRects& changed) {
  // One copy per changed rectangle: under Wine this cost the saver and the X server
  // less than one copy of their bounding rectangle (bench/saver_cpu_wine.sh).
  CopyToWindow(changed.Rects());
}

void DibSection::ShowAll() {
  const PixelRect all{0, 0, surface_.width, surface_.height};
  CopyToWindow({&all, 1});
}

void DibSection::CopyToWindow(std::span<const PixelRect> rects) {
  if (!bitmap_ || !window_) return;
  HDC target = GetDC(window_);
  if (!target) return;
  for (const PixelRect& r : rects)
    BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, dc_, r.left, r.top, SRCCOPY);
  ReleaseDC(window_, target);
}

}  // namespace sq::win32
