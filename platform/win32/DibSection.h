// The back buffer on Windows: a 32-bit top-down DIB section selected into a memory DC.
// Its bits are the core's Surface; GDI (text, and the copy to the window) draws on the
// same memory through the DC.
#pragma once

#include <windows.h>

#include <cstdint>

#include "saver/OffscreenHost.h"
#include "scene/Damage.h"
#include "scene/Surface.h"

namespace sq::win32 {

class DibSection final : public PixelStore {
 public:
  DibSection();
  ~DibSection() override;
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;

  // A new bitmap of this size (the old one goes); an empty surface when the size is
  // not positive or the system refuses the memory.
  Surface Allocate(std::int32_t width, std::int32_t height) override;
  void Release() override;

  // The pixels, with GDI's pending drawing finished so the core may touch them.
  Surface Pixels() const;
  // The memory DC; valid even without a bitmap (text can be measured on it).
  HDC Dc() const { return dc_; }

  // Copies the bitmap's pixels within `changed` to `target` at the same place.
  void CopyTo(HDC target, const ChangedRects& changed) const;
  // Copies the whole bitmap to `target` at (0, 0).
  void CopyAllTo(HDC target) const;

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ original_ = nullptr;
  Surface surface_;
};

}  // namespace sq::win32
