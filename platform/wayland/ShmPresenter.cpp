// The scene's present through wl_shm buffers, with damage and frame callbacks.
#include "platform/wayland/ShmPresenter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sq::wayland {

// Show and ShowAll note what changed, and Commit carries it to the compositor: it takes a free
// slot, copies into it what it lacks of the back buffer, attaches it, sends the damage and commits
// the surface. The damage list holds what the surface has not been told since the last commit,
// while each slot's stale list holds what that one buffer lacks, so the two are cleared
// separately. A pending frame callback makes BeginFrame return an empty surface until FrameDone or
// Release ends the wait.
ShmPresenter::~ShmPresenter() { Release(); }

void ShmPresenter::Resize(std::int32_t width, std::int32_t height) {
  // The slots have the old size, so they go too; FreeSlot makes new ones from the new back
  // buffer's size.
  Release();
  back_.Resize(width, height);
}

Surface ShmPresenter::Pixels() { return back_.Pixels(); }

Surface ShmPresenter::BeginFrame() { return AwaitingFrame() ? Surface{} : back_.Pixels(); }

void ShmPresenter::Show(const ChangedRects& changed) {
  if (back_.Pixels().pixels == nullptr || changed.Empty()) return;
  AddRects(damage_, damageAll_, changed.Rects(), kMaxDamageRects);
  // Busy slots are noted as well, since they will lack these pixels when they come back. The slot
  // that Commit fills now copies them at once and clears its list.
  for (Slot& slot : slots_) AddRects(slot.stale, slot.allStale, changed.Rects(), kMaxStaleRects);
  Commit();
}

void ShmPresenter::ShowAll() {
  if (back_.Pixels().pixels == nullptr) return;
  damageAll_ = true;
  Commit();
}

void ShmPresenter::Release() {
  // Destroyed before the pointer is dropped, so that no later event can call FrameDone on this
  // presenter.
  if (frameCallback_ != nullptr) wl_callback_destroy(frameCallback_);
  EndWaitForFrame();
  slots_.clear();
  back_.Release();
  damage_.clear();
  damageAll_ = true;
}

// Once `all` is set the list stays empty and further rectangles are ignored, until Commit or
// CopyStale resets the flag. With a cap of 1024 and 1000 rectangles held, 24 more are stored, but
// 25 more set the flag and clear the list.
void ShmPresenter::AddRects(std::vector<PixelRect>& to, bool& all, std::span<const PixelRect> rects,
                            std::size_t most) {
  if (all) return;
  if (to.size() + rects.size() > most) {
    all = true;
    to.clear();
    return;
  }
  to.insert(to.end(), rects.begin(), rects.end());
}

ShmPresenter::Slot* ShmPresenter::FreeSlot() {
  for (Slot& slot : slots_)
    if (!slot.buffer->Busy()) return &slot;
  // Every buffer is still the compositor's: one more, up to a few.
  if (slots_.size() >= kMaxSlots) return nullptr;
  auto buffer = ShmBuffer::Create(shm_, back_.Pixels().width, back_.Pixels().height);
  if (const auto* problem = std::get_if<std::string>(&buffer)) {
    // Said once: the saver goes on without frames, and input still ends it.
    if (!problemTold_) std::fprintf(stderr, "starquill: %s\n", problem->c_str());
    problemTold_ = true;
    return nullptr;
  }
  // A new buffer holds nothing of the scene yet, so its first copy is the whole back buffer.
  slots_.push_back(Slot{std::move(std::get<std::unique_ptr<ShmBuffer>>(buffer)), {}, true});
  return &slots_.back();
}

void ShmPresenter::CopyStale(Slot& slot) {
  const Surface to = slot.buffer->Pixels();
  const Surface from = back_.Pixels();
  if (slot.allStale) {
    std::memcpy(to.pixels, from.pixels,
                static_cast<std::size_t>(from.stride) * static_cast<std::size_t>(from.height) * sizeof(std::uint32_t));
  } else {
    for (const PixelRect& r : slot.stale) {
      const auto width = static_cast<std::size_t>(r.right - r.left) * sizeof(std::uint32_t);
      for (std::int32_t y = r.top; y < r.bottom; ++y) {
        // One offset serves both buffers, so they must share a stride. At stride 1920, a rectangle
        // with left 10 and top 2 starts at pixel 3850; right and bottom are exclusive.
        const std::size_t offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(from.stride) +
                                   static_cast<std::size_t>(r.left);
        std::memcpy(to.pixels + offset, from.pixels + offset, width);
      }
    }
  }
  slot.stale.clear();
  slot.allStale = false;
}

void ShmPresenter::Commit() {
  Slot* slot = FreeSlot();
  // No buffer to fill: the changes wait in the damage and stale lists for a later frame.
  if (slot == nullptr) return;
  CopyStale(*slot);
  wl_surface* surface = surface_.WlSurface();
  slot->buffer->AttachTo(surface);
  surface_.DescribeBuffer({back_.Pixels().width, back_.Pixels().height});
  if (damageAll_) {
    wl_surface_damage_buffer(surface, 0, 0, back_.Pixels().width, back_.Pixels().height);
  } else {
    for (const PixelRect& r : damage_)
      wl_surface_damage_buffer(surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  // Reached only when a slot was found, so damage from a frame without a buffer is kept.
  damage_.clear();
  damageAll_ = false;
  // A commit during the wait keeps the callback already pending, so there is at most one and the
  // watcher hears false once per wait.
  if (frameCallback_ == nullptr) {
    frameCallback_ = wl_surface_frame(surface);
    static const wl_callback_listener kListener = {.done = FrameDone};
    wl_callback_add_listener(frameCallback_, &kListener, this);
    if (readyChanged_) readyChanged_(false);
  }
  // Attach, damage and the frame request are pending state that takes effect with this commit, so
  // it comes last.
  wl_surface_commit(surface);
}

void ShmPresenter::FrameDone(void* data, wl_callback* callback, std::uint32_t) {
  auto* self = static_cast<ShmPresenter*>(data);
  wl_callback_destroy(callback);
  self->EndWaitForFrame();
}

void ShmPresenter::EndWaitForFrame() {
  if (frameCallback_ == nullptr) return;
  // Cleared before the watcher runs, so AwaitingFrame() already answers false inside it.
  frameCallback_ = nullptr;
  if (readyChanged_) readyChanged_(true);
}

}  // namespace sq::wayland
