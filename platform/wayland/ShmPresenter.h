// How the scene's frames reach a Wayland surface: the scene draws into a back buffer of
// plain memory (in the surface's buffer pixels, OutputSurface::BufferSize); a frame
// copies what changed into a wl_shm buffer the compositor does not hold, attaches it
// with the changed rectangles as the buffer's damage, and asks for a frame callback.
// Until that callback comes no frame is begun: a compositor that does not show the
// surface (hidden, output off) sends none, and the saver draws nothing. Each shm buffer
// remembers what changed since it was last filled, so a frame copies only that: this
// frame's rectangles and those of the frames shown through the other buffers meanwhile.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/wayland/OutputSurface.h"
#include "platform/wayland/ShmBuffer.h"
#include "saver/FramePresenter.h"
#include "saver/MemoryImage.h"
#include "scene/Damage.h"
#include "scene/Surface.h"

namespace sq::wayland {

class ShmPresenter final : public FramePresenter {
 public:
  ShmPresenter(wl_shm* shm, OutputSurface& surface) : shm_(shm), surface_(surface) {}
  ~ShmPresenter() override;
  ShmPresenter(const ShmPresenter&) = delete;
  ShmPresenter& operator=(const ShmPresenter&) = delete;

  // A back buffer of this size, all zero. The first frame shown after it shows everything.
  void Resize(std::int32_t width, std::int32_t height) override;
  Surface Pixels() override;
  // Empty while the compositor has not asked for a frame (the last frame's callback
  // has not come).
  Surface BeginFrame() override;
  // A frame without a change commits nothing.
  void Show(const ChangedRects& changed) override;
  void ShowAll() override;
  // Also frees the shm buffers.
  void Release() override;

  // A frame was shown and its callback has not come yet.
  bool AwaitingFrame() const { return frameCallback_ != nullptr; }
  // Told each time AwaitingFrame() changes: false once a frame is shown, true when the
  // compositor asks for the next one (or the presenter is released).
  void WatchReady(std::function<void(bool ready)> readyChanged) { readyChanged_ = std::move(readyChanged); }

 private:
  // A shm buffer and what it lacks of the back buffer.
  struct Slot {
    std::unique_ptr<ShmBuffer> buffer;
    std::vector<PixelRect> stale;
    bool allStale = true;
  };
  static constexpr std::size_t kMaxSlots = 3;
  // Beyond this many rectangles of damage a commit damages the whole buffer: each is a
  // request on the wire.
  static constexpr std::size_t kMaxDamageRects = 1024;
  // Beyond this many rectangles a buffer's copy takes the whole back buffer. A frame at
  // 3840x2160 has several hundred, and a buffer lacks those of up to three frames: a
  // lower cap copied all 33 MB nearly every frame, at four times the cost.
  static constexpr std::size_t kMaxStaleRects = 8192;

  static void AddRects(std::vector<PixelRect>& to, bool& all, std::span<const PixelRect> rects, std::size_t most);
  Slot* FreeSlot();
  void CopyStale(Slot& slot);
  void Commit();
  void EndWaitForFrame();
  static void FrameDone(void* data, wl_callback* callback, std::uint32_t);

  wl_shm* shm_;
  OutputSurface& surface_;
  MemoryImage back_;
  std::vector<Slot> slots_;
  std::vector<PixelRect> damage_;  // changed since the last commit
  bool damageAll_ = true;
  wl_callback* frameCallback_ = nullptr;
  std::function<void(bool)> readyChanged_;
  bool problemTold_ = false;
};

}  // namespace sq::wayland
