// Frames in plain memory, shown nowhere: the presenter of the render mode and the tests,
// and the back buffer of presenters that copy it out themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "saver/FramePresenter.h"
#include "scene/Surface.h"

namespace sq {

class MemoryImage final : public FramePresenter {
 public:
  void Resize(std::int32_t width, std::int32_t height) override;
  Surface Pixels() override { return surface_; }
  Surface BeginFrame() override { return surface_; }
  void Show(const ChangedRects&) override { ++shown_; }
  void ShowAll() override {}
  void Release() override;

  // Frames shown so far (the frames are counted, not shown).
  std::int32_t Shown() const { return shown_; }

 private:
  std::vector<std::uint32_t> pixels_;
  Surface surface_;
  std::int32_t shown_ = 0;
};

}  // namespace sq
