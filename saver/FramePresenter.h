// How a frame reaches the screen: the surface the frame draws on, and the showing of
// what changed. One class per way of showing: a GDI DIB section copied to the window
// (Windows), an image in memory shared with the X server or Qt's backing store (X11),
// wl_shm buffers (Wayland), and plain memory that shows nothing (the render mode and
// the tests).
#pragma once

#include <cstdint>

#include "scene/Damage.h"
#include "scene/Surface.h"

namespace sq {

class FramePresenter {
 public:
  virtual ~FramePresenter() = default;

  // A new surface of this size in place of the old one; its pixels are unspecified.
  // When the size is not positive or the memory cannot be had, there is none, and
  // Pixels() and BeginFrame() give an empty surface.
  virtual void Resize(std::int32_t width, std::int32_t height) = 0;

  // The surface as it is, without waiting: its size, and the last frame's pixels.
  virtual Surface Pixels() = 0;

  // The surface for the next frame, once nothing still reads the last one from it.
  // Each frame begun is ended by Show; an empty surface begins no frame.
  virtual Surface BeginFrame() = 0;

  // Ends the frame and shows it: the rectangles of `changed` hold every pixel that
  // differs from what was shown last (everything, the first time).
  virtual void Show(const ChangedRects& changed) = 0;

  // Shows the whole surface again (the window system lost what it showed). Nothing
  // when there is no surface; a presenter whose surface holds unknown pixels until the
  // first frame shows nothing before it either.
  virtual void ShowAll() = 0;

  // Frees the surface: empty until the next Resize.
  virtual void Release() = 0;
};

}  // namespace sq
