// The frame's surface in a System V shared-memory segment that the X server attaches
// read-only, and the flag pixel in a segment of its own, which the server writes.
#include "platform/qt/ShmWindowImage.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

#include "platform/qt/Xcb.h"

namespace sq::qt {

namespace {

// The flag's segment: one pixel (the system rounds it up to a page).
constexpr std::size_t kFlagBytes = 4;

// Frames between reads of the errors that come back: a second's worth at most.
constexpr int kFramesPerDrain = 64;

const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id, std::uint8_t& depth) {
  for (auto screen = xcb_setup_roots_iterator(setup); screen.rem > 0; xcb_screen_next(&screen))
    for (auto d = xcb_screen_allowed_depths_iterator(screen.data); d.rem > 0; xcb_depth_next(&d))
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v))
        if (v.data->visual_id == id) {
          depth = d.data->depth;
          return v.data;
        }
  return nullptr;
}

std::uint8_t BitsPerPixel(const xcb_setup_t* setup, std::uint8_t depth) {
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f))
    if (f.data->depth == depth) return f.data->bits_per_pixel;
  return 0;
}

// The buffer's pixels as they lie in memory: 32-bit words 0x00RRGGBB in this machine's
// byte order. Depth 32 is left out: its top byte would be alpha.
bool TakesBufferPixels(const xcb_setup_t* setup, xcb_visualid_t visual) {
  std::uint8_t depth = 0;
  const xcb_visualtype_t* type = FindVisual(setup, visual, depth);
  const auto hostOrder = std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
  return type != nullptr && depth == 24 && type->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
         type->red_mask == 0xFF0000u && type->green_mask == 0x00FF00u && type->blue_mask == 0x0000FFu &&
         BitsPerPixel(setup, depth) == 32 && setup->image_byte_order == hostOrder;
}

}  // namespace

std::unique_ptr<ShmWindowImage> ShmWindowImage::Create(std::uint32_t window) {
  std::unique_ptr<ShmWindowImage> image(new ShmWindowImage);
  xcb_connection_t* c = image->connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) return nullptr;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  if (shm == nullptr || shm->present == 0) return nullptr;

  const XcbReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
  if (!attributes || !TakesBufferPixels(xcb_get_setup(c), attributes->visual)) return nullptr;
  image->window_ = window;
  image->depth_ = 24;

  const XcbReply<xcb_shm_query_version_reply_t> version(xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
  const bool sharedPixmaps = version && version->shared_pixmaps != 0;
  // The flag's segment also shows that the server reaches our memory, which a server on
  // another machine cannot; without shared pixmaps that is all it is for. The server
  // writes to it only to set the flag.
  if (!image->Attach(image->flagSegment_, kFlagBytes, !sharedPixmaps).empty()) return nullptr;

  // The puts' context, clipped anew each frame, and the flag's, which fills white.
  const std::uint32_t noExposures = 0;
  image->gc_ = xcb_generate_id(c);
  xcb_create_gc(c, image->gc_, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  const std::uint32_t flagValues[] = {0xFFFFFFu, 0};
  image->flagGc_ = xcb_generate_id(c);
  xcb_create_gc(c, image->flagGc_, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, flagValues);
  // Room for a busy frame's rectangles; it grows once if a frame ever has more.
  image->clip_.reserve(4096);

  if (sharedPixmaps) {
    const std::uint32_t pixmap = xcb_generate_id(c);
    const XcbReply<xcb_generic_error_t> pixmapError(xcb_request_check(
        c, xcb_shm_create_pixmap_checked(c, pixmap, window, 1, 1, image->depth_, image->flagSegment_.id, 0)));
    if (!pixmapError) {
      image->flagPixmap_ = pixmap;
      image->flag_ = static_cast<std::uint32_t*>(image->flagSegment_.memory);
    }
  }
  return image;
}

ShmWindowImage::~ShmWindowImage() {
  if (connection_ != nullptr) {
    WaitUntilRead();
    if (flagPixmap_ != 0) xcb_free_pixmap(connection_, flagPixmap_);
    if (gc_ != 0) xcb_free_gc(connection_, gc_);
    if (flagGc_ != 0) xcb_free_gc(connection_, flagGc_);
    Detach(image_);
    Detach(flagSegment_);
    xcb_disconnect(connection_);  // flushes the requests above
  }
}

std::string ShmWindowImage::Attach(Segment& segment, std::size_t bytes, bool readOnly) {
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return std::string("no shared memory segment: ") + std::strerror(errno);
  void* memory = shmat(id, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    std::string problem = std::string("the shared memory cannot be mapped: ") + std::strerror(errno);
    shmctl(id, IPC_RMID, nullptr);
    return problem;
  }
  const std::uint32_t serverId = xcb_generate_id(connection_);
  const XcbReply<xcb_generic_error_t> attachError(xcb_request_check(
      connection_, xcb_shm_attach_checked(connection_, serverId, static_cast<std::uint32_t>(id), readOnly ? 1 : 0)));
  // Marked for removal now: the segment goes when both sides have detached, even if
  // this process is killed.
  shmctl(id, IPC_RMID, nullptr);
  if (attachError) {
    shmdt(memory);
    return "the X server did not attach the shared memory (error " + std::to_string(attachError->error_code) + ")";
  }
  segment = Segment{serverId, memory};
  return {};
}

void ShmWindowImage::Detach(Segment& segment) {
  if (segment.memory == nullptr) return;
  xcb_shm_detach(connection_, segment.id);
  shmdt(segment.memory);
  segment = Segment{};
}

void ShmWindowImage::Resize(std::int32_t width, std::int32_t height) {
  Release();
  if (width <= 0 || height <= 0) return;
  const std::string problem = width > 32767 || height > 32767
                                  ? "more than the X protocol's 32767 pixels a side"
                                  : Attach(image_, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, true);
  if (!problem.empty()) {
    std::fputs(problem_.LineOnce(width, height, problem).c_str(), stderr);
    return;
  }
  width_ = width;
  height_ = height;
}

void ShmWindowImage::Release() {
  if (image_.memory == nullptr) return;
  // The server may still be copying from the segment.
  WaitUntilRead();
  Detach(image_);
  width_ = height_ = 0;
}

Surface ShmWindowImage::Pixels() {
  if (image_.memory == nullptr) return {};
  return Surface{static_cast<std::uint32_t*>(image_.memory), width_, height_, width_};
}

Surface ShmWindowImage::BeginFrame() {
  if (image_.memory == nullptr) return {};
  WaitUntilRead();
  return Pixels();
}

void ShmWindowImage::WaitUntilRead() {
  if (!readPending_) return;
  readPending_ = false;
  if (flag_ == nullptr || std::atomic_ref<std::uint32_t>(*flag_).load(std::memory_order_acquire) == 0) {
    // The server answers requests in order: this reply comes after the puts are done. A
    // connection that broke answers at once, with nothing.
    const unsigned int notice = flag_ == nullptr ? readNotice_ : xcb_get_input_focus(connection_).sequence;
    std::free(xcb_get_input_focus_reply(connection_, {notice}, nullptr));
  }
  // Errors of puts to a window that has gone meanwhile; nothing is done about them.
  // Reading the socket for them costs a system call, so only now and then (the
  // connection asks for no events: nothing else comes).
  if (++framesSinceDrain_ < kFramesPerDrain) return;
  framesSinceDrain_ = 0;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
}

void ShmWindowImage::Put(const PixelRect& r) {
  xcb_shm_put_image(connection_, window_, gc_, static_cast<std::uint16_t>(width_), static_cast<std::uint16_t>(height_),
                    static_cast<std::uint16_t>(r.left), static_cast<std::uint16_t>(r.top),
                    static_cast<std::uint16_t>(r.right - r.left), static_cast<std::uint16_t>(r.bottom - r.top),
                    static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top), depth_,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 0, image_.id, 0);
}

void ShmWindowImage::RequestReadNotice() {
  if (flag_ != nullptr) {
    std::atomic_ref<std::uint32_t>(*flag_).store(0);  // before the fill is sent
    const xcb_rectangle_t pixel{0, 0, 1, 1};
    xcb_poly_fill_rectangle(connection_, flagPixmap_, flagGc_, 1, &pixel);
  } else {
    if (readPending_) xcb_discard_reply(connection_, readNotice_);
    readNotice_ = xcb_get_input_focus(connection_).sequence;
  }
  readPending_ = true;
  xcb_flush(connection_);
}

void ShmWindowImage::Show(const ChangedRects& changed) {
  const std::span<const PixelRect> rects = changed.Rects();
  if (image_.memory == nullptr || rects.empty()) return;
  // One put of their bounds, clipped to the rectangles: the server intersects them
  // once and copies each, without a request per rectangle.
  clip_.clear();
  PixelRect bounds = rects.front();
  for (const PixelRect& r : rects) {
    clip_.push_back(xcb_rectangle_t{static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top),
                                    static_cast<std::uint16_t>(r.right - r.left),
                                    static_cast<std::uint16_t>(r.bottom - r.top)});
    bounds.left = std::min(bounds.left, r.left);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  xcb_set_clip_rectangles(connection_, XCB_CLIP_ORDERING_YX_BANDED, gc_, 0, 0, static_cast<std::uint32_t>(clip_.size()),
                          clip_.data());
  Put(bounds);
  RequestReadNotice();
  shown_ = true;
}

void ShmWindowImage::ShowAll() {
  if (image_.memory == nullptr || !shown_) return;
  const std::uint32_t noClip = XCB_NONE;
  xcb_change_gc(connection_, gc_, XCB_GC_CLIP_MASK, &noClip);
  Put(PixelRect{0, 0, width_, height_});
  RequestReadNotice();
}

}  // namespace sq::qt
