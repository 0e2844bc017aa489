// The saver's back buffer in X shared memory, shown on its window through an X
// connection of its own. Each frame shows only the changed rectangles: they become the
// clip rectangles of one shared-memory put of their bounds. The next frame
// must not write pixels the server is still copying: after the puts the server fills a
// one-pixel pixmap in the same segment, and since it runs a client's requests in order,
// that pixel set means the puts are done. Waiting for it asks nothing of the server and
// allocates nothing; only when it is not yet set (or the server has no shared-memory
// pixmaps) does a round trip wait instead. Qt's own connection stays quiet while frames
// run, so the process wakes only for its frame timer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <xcb/xcb.h>

#include "scene/Surface.h"

namespace sq::qt {

class ShmWindowImage {
 public:
  // An image of this size for `window`, on the display $DISPLAY names. Null when that
  // cannot be had: no MIT-SHM (a display on another machine), a window the connection
  // cannot see, or a visual whose pixels are not the buffer's 32-bit 0x00RRGGBB words.
  static std::unique_ptr<ShmWindowImage> Create(std::uint32_t window, std::int32_t width, std::int32_t height);
  ~ShmWindowImage();
  ShmWindowImage(const ShmWindowImage&) = delete;
  ShmWindowImage& operator=(const ShmWindowImage&) = delete;

  Surface Pixels() const { return {pixels_, width_, height_, width_}; }

  // Returns once the server has copied everything shown so far: the pixels may change.
  void WaitUntilRead();
  // Puts these rectangles (inside the image, in ChangedRects' banded order) on the
  // window at the same place.
  void Show(std::span<const PixelRect> rects);
  void ShowAll();

 private:
  ShmWindowImage() = default;
  void Put(const PixelRect& r);
  void RequestReadNotice();

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t window_ = 0;
  std::uint32_t gc_ = 0;      // the puts', clipped to a frame's rectangles
  std::uint32_t flagGc_ = 0;  // the flag's fill
  std::uint32_t segment_ = 0;  // the server's id for the shared memory
  std::uint32_t flagPixmap_ = 0;  // one pixel after the image, which the server sets
  std::uint8_t depth_ = 0;
  std::uint32_t* pixels_ = nullptr;
  std::uint32_t* flag_ = nullptr;
  std::int32_t width_ = 0, height_ = 0;
  std::vector<xcb_rectangle_t> clip_;  // kept from frame to frame
  bool readPending_ = false;
  unsigned int readNotice_ = 0;  // without the flag: the round trip after the puts
};

}  // namespace sq::qt
