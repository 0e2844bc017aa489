// Frames in X shared memory, shown on the saver's window through an X connection of
// their own: the surface is a segment the server attaches read-only, and each frame
// shows only its changed rectangles, as the clip rectangles of one shared-memory put of
// their bounds. The next frame must not write pixels the server is still copying: after
// the puts the server fills a one-pixel pixmap in a second segment, and since it runs a
// client's requests in order, that pixel set means the puts are done. Waiting for it
// asks nothing of the server and allocates nothing; only when it is not yet set (or the
// server has no shared-memory pixmaps) does a round trip wait instead. Qt's own
// connection stays quiet while frames run, so the process wakes only for its frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "saver/FramePresenter.h"
#include "saver/SurfaceProblem.h"

namespace sq::qt {

class ShmWindowImage final : public FramePresenter {
 public:
  // Frames for `window`, on the display $DISPLAY names. Null when that cannot be had: no
  // MIT-SHM, a server that cannot attach our memory (a display on another machine), a
  // window the connection cannot see, or a visual whose pixels are not the surface's
  // 32-bit 0x00RRGGBB words. It has no surface until the first Resize.
  static std::unique_ptr<ShmWindowImage> Create(std::uint32_t window);
  ~ShmWindowImage() override;
  ShmWindowImage(const ShmWindowImage&) = delete;
  ShmWindowImage& operator=(const ShmWindowImage&) = delete;

  // Sizes up to 32767 on a side (the X protocol's coordinates are 16-bit). A size it
  // cannot have is said once on the standard error output.
  void Resize(std::int32_t width, std::int32_t height) override;
  Surface Pixels() override;
  // Once the server has copied everything shown so far.
  Surface BeginFrame() override;
  void Show(const ChangedRects& changed) override;
  void ShowAll() override;
  void Release() override;

 private:
  // A System V segment mapped here and attached by the server.
  struct Segment {
    std::uint32_t id = 0;  // the server's
    void* memory = nullptr;
  };

  ShmWindowImage() = default;
  // Empty when attached, else what failed.
  std::string Attach(Segment& segment, std::size_t bytes, bool readOnly);
  void Detach(Segment& segment);
  void WaitUntilRead();
  void Put(const PixelRect& r);
  void RequestReadNotice();

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t window_ = 0;
  std::uint32_t gc_ = 0;      // the puts', clipped to a frame's rectangles
  std::uint32_t flagGc_ = 0;  // the flag's fill
  std::uint8_t depth_ = 0;
  Segment image_;
  Segment flagSegment_;
  std::uint32_t flagPixmap_ = 0;  // one pixel, which the server sets
  std::uint32_t* flag_ = nullptr;
  std::int32_t width_ = 0, height_ = 0;
  std::vector<xcb_rectangle_t> clip_;  // kept from frame to frame
  bool shown_ = false;  // a frame has been put: the segment holds known pixels
  bool readPending_ = false;
  unsigned int readNotice_ = 0;  // without the flag: the round trip after the puts
  int framesSinceDrain_ = 0;     // frames since the errors were last read
  SurfaceProblem problem_;
};

}  // namespace sq::qt
