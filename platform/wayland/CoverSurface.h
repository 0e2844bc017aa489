// The background colour on an output the scene does not run on: one buffer of that
// colour at the output's size in its own pixels, committed once (again only when the
// size or the scale changes), so a cover costs no processor time per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/wayland/Globals.h"
#include "platform/wayland/OutputSurface.h"
#include "platform/wayland/ShmBuffer.h"

namespace sq::wayland {

class CoverSurface {
 public:
  // `pixel` as the scene draws it (0x00RRGGBB); `closeRequested` runs when a toplevel
  // cover is asked to close, `gone` when the compositor closed a layer cover,
  // `activationChanged` when a toplevel cover became activated or stopped being.
  CoverSurface(const Globals& globals, const Output& output, std::uint32_t pixel,
               std::function<void()> closeRequested, std::function<void()> gone,
               std::function<void()> activationChanged);

  const OutputSurface& Where() const { return surface_; }
  // The output's wl_output.scale changed: painted again at the new one.
  void SetOutputScale(std::int32_t scale) { surface_.SetOutputScale(scale); }

 private:
  void Paint();

  wl_shm* shm_;
  std::uint32_t pixel_;
  OutputSurface surface_;
  std::unique_ptr<ShmBuffer> buffer_;
  PixelScale paintedScale_;  // what buffer_ was made for
};

}  // namespace sq::wayland
