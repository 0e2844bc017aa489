// The saver's back buffer in X shared memory, shown on its window through an X
// connection of its own. Each frame puts only the changed rectangles, one shared-memory
// put each, with no clip region for the server to intersect them with. The next frame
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

#include "scene/Surface.h"

struct xcb_connection_t;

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
  // Puts these rectangles (inside the image) on the window at the same place.
  void Show(std::span<const PixelRect> rects);
  void ShowAll();

 private:
  ShmWindowImage() = default;
  void Put(const PixelRect& r);
  void RequestReadNotice();

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t window_ = 0;
  std::uint32_t gc_ = 0;
  std::uint32_t segment_ = 0;  // the server's id for the shared memory
  std::uint32_t flagPixmap_ = 0;  // one pixel after the image, which the server sets
  std::uint8_t depth_ = 0;
  std::uint32_t* pixels_ = nullptr;
  std::uint32_t* flag_ = nullptr;
  std::int32_t width_ = 0, height_ = 0;
  bool readPending_ = false;
  unsigned int readNotice_ = 0;  // without the flag: the round trip after the puts
};

}  // namespace sq::qt
