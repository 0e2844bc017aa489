// How many buffer pixels a surface's unit holds, as the compositor asks for it: a whole
// number (wl_output.scale, told with wl_surface.set_buffer_scale), or a fraction in
// 120ths (wp_fractional_scale_v1, told with a wp_viewport whose destination is the
// surface's size while the buffer scale stays 1). A value no monitor has (zero,
// negative, above kMaxScale) counts as 1: a compositor's mistake must not make a
// buffer too large to allocate.
#pragma once

#include <cstdint>

namespace sq::wayland {

struct PixelSize {
  std::int32_t width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

class PixelScale {
 public:
  static constexpr std::int32_t kMaxScale = 8;

  PixelScale() = default;
  static PixelScale Whole(std::int32_t scale);
  static PixelScale Fraction(std::uint32_t per120);

  // Whether a viewport carries it (the fractional way), or the buffer scale does.
  bool ViaViewport() const { return viaViewport_; }
  // For wl_surface.set_buffer_scale: the whole number, or 1 the fractional way.
  std::int32_t BufferScale() const { return viaViewport_ ? 1 : per120_ / 120; }
  double PixelsPerUnit() const { return per120_ / 120.0; }
  // The buffer for a surface of `units` (each side rounded half away from zero, as
  // fractional-scale-v1 asks of a toplevel). Sides below 1 stay as they are.
  PixelSize BufferSize(PixelSize units) const;

  bool operator==(const PixelScale&) const = default;

 private:
  PixelScale(std::int32_t per120, bool viaViewport) : per120_(per120), viaViewport_(viaViewport) {}

  std::int32_t per120_ = 120;
  bool viaViewport_ = false;
};

}  // namespace sq::wayland
