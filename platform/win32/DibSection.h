// The frames on Windows: a 32-bit top-down DIB section selected into a memory DC. Its
// bits are the core's Surface; GDI (text, and the copy to the window) draws on the
// same memory through the DC. A frame is shown by copying its changed rectangles to
// the window; without a window (the render mode) it is shown nowhere.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "saver/FramePresenter.h"
#include "saver/SurfaceProblem.h"

namespace sq::win32 {

class DibSection final : public FramePresenter {
 public:
  // `window` shows the frames; null for none.
  explicit DibSection(HWND window = nullptr);
  ~DibSection() override;
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;

  // A new bitmap of this size (the old one goes); none when the size is not positive
  // or the system refuses the memory, which is said once on the standard error output.
  void Resize(std::int32_t width, std::int32_t height) override;
  // The pixels, with GDI's pending drawing finished so the core may touch them.
  Surface Pixels() override;
  Surface BeginFrame() override { return Pixels(); }
  void Show(const ChangedRects& changed) override;
  void ShowAll() override;
  void Release() override;

  // The memory DC; valid even without a bitmap (text can be measured on it).
  HDC Dc() const { return dc_; }

 private:
  // Copies these rectangles of the bitmap to the window, at the same place.
  void CopyToWindow(std::span<const PixelRect> rects);

  HWND window_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ original_ = nullptr;
  Surface surface_;
  SurfaceProblem problem_;
};

}  // namespace sq::win32
