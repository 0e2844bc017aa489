// The surface's role and its configure events.
#include "platform/wayland/OutputSurface.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace sq::wayland {

namespace {

// Gives a wl_surface its role, answers the compositor's configure events and keeps the size and
// scale to draw at. The constructor ends in a commit without a buffer; the reply arrives through
// LayerConfigure, or through ToplevelConfigure and then SurfaceConfigure, and both ways end in
// Sized. Scale changes, from the output or from the fractional-scale object, go through Rescale.
// Sized and Rescale both run the configured callback, and DescribeBuffer then tells the compositor
// how the drawn buffer maps onto the surface.
constexpr std::uint32_t kAllEdges = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;

}  // namespace

OutputSurface::OutputSurface(const Globals& globals, const Output& output, Events events)
    : compositor_(globals.Compositor()),
      outputName_(output.GlobalName()),
      originX_(output.X()),
      originY_(output.Y()),
      outputWidth_(output.Width()),
      outputHeight_(output.Height()),
      events_(std::move(events)),
      outputScale_(output.Scale()) {
  surface_ = wl_compositor_create_surface(compositor_);
  // Both globals are needed: one reports the fraction, the other maps a buffer of that many pixels
  // back onto the surface's size in units.
  if (globals.Viewporter() != nullptr && globals.FractionalScale() != nullptr) {
    viewport_ = wp_viewporter_get_viewport(globals.Viewporter(), surface_);
    fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(globals.FractionalScale(), surface_);
    static const wp_fractional_scale_v1_listener kFractionalListener = {.preferred_scale = PreferredScale};
    wp_fractional_scale_v1_add_listener(fractional_, &kFractionalListener, this);
  }
  // Takes the starting scale from the output. configured_ is still false, so no callback runs from
  // inside the constructor.
  Rescale();
  if (globals.LayerShell() != nullptr) {
    layer_ = zwlr_layer_shell_v1_get_layer_surface(globals.LayerShell(), surface_, output.Proxy(),
                                                   ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "starquill");
    static const zwlr_layer_surface_v1_listener kLayerListener = {.configure = LayerConfigure,
                                                                   .closed = LayerClosed};
    zwlr_layer_surface_v1_add_listener(layer_, &kLayerListener, this);
    // Size 0 x 0 with all four anchors: the whole output, whatever others reserve.
    zwlr_layer_surface_v1_set_size(layer_, 0, 0);
    zwlr_layer_surface_v1_set_anchor(layer_, kAllEdges);
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
  } else {
    xdgSurface_ = xdg_wm_base_get_xdg_surface(globals.WmBase(), surface_);
    static const xdg_surface_listener kSurfaceListener = {.configure = SurfaceConfigure};
    xdg_surface_add_listener(xdgSurface_, &kSurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    // Bounds and capabilities come only at versions we do not bind.
    static const xdg_toplevel_listener kToplevelListener = {.configure = ToplevelConfigure,
                                                             .close = ToplevelClose,
                                                             .configure_bounds = nullptr,
                                                             .wm_capabilities = nullptr};
    xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel_, "Starquill");
    xdg_toplevel_set_app_id(toplevel_, "starquill");
    xdg_toplevel_set_fullscreen(toplevel_, output.Proxy());
  }
  // The first commit, without a buffer, asks for the first configure event.
  wl_surface_commit(surface_);
}

// The order matters: xdg-shell requires the toplevel to go before its xdg_surface, and the objects
// that extend or give a role to the wl_surface go before the surface itself.
OutputSurface::~OutputSurface() {
  if (fractional_ != nullptr) wp_fractional_scale_v1_destroy(fractional_);
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
  if (layer_ != nullptr) zwlr_layer_surface_v1_destroy(layer_);
  if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
  if (xdgSurface_ != nullptr) xdg_surface_destroy(xdgSurface_);
  wl_surface_destroy(surface_);
}

void OutputSurface::LayerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                                   std::uint32_t width, std::uint32_t height) {
  auto* self = static_cast<OutputSurface*>(data);
  // Acknowledged before Sized, since the configured callback may commit, and a commit that answers
  // this configure has to follow its ack.
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  self->Sized(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
}

void OutputSurface::LayerClosed(void* data, zwlr_layer_surface_v1*) {
  auto* self = static_cast<OutputSurface*>(data);
  if (self->events_.gone) self->events_.gone();
}

void OutputSurface::ToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                                      wl_array* states) {
  auto* self = static_cast<OutputSurface*>(data);
  // Only stored here. The xdg_surface configure that follows closes the group, and
  // SurfaceConfigure applies size and activation from it.
  self->pendingWidth_ = width;
  self->pendingHeight_ = height;
  // The states are an array of 32-bit enum values; each configure lists them all.
  self->pendingActivated_ = false;
  const auto* state = static_cast<const std::uint32_t*>(states->data);
  for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i)
    if (state[i] == XDG_TOPLEVEL_STATE_ACTIVATED) self->pendingActivated_ = true;
}

void OutputSurface::ToplevelClose(void* data, xdg_toplevel*) {
  auto* self = static_cast<OutputSurface*>(data);
  if (self->events_.closeRequested) self->events_.closeRequested();
}

void OutputSurface::SurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* self = static_cast<OutputSurface*>(data);
  xdg_surface_ack_configure(surface, serial);
  // A zero size leaves it to us: the output's mode, in surface units.
  const auto units = [self](std::int32_t pixels) {
    // A mode 2560 pixels wide at 180/120 gives 2560 / 1.5 = 1706.67, so 1707 units.
    return static_cast<std::int32_t>(std::lround(pixels / self->scale_.PixelsPerUnit()));
  };
  // Each side is decided on its own, so a configure may fix one and leave the other to the
  // output's mode.
  self->Sized(self->pendingWidth_ > 0 ? self->pendingWidth_ : units(self->outputWidth_),
              self->pendingHeight_ > 0 ? self->pendingHeight_ : units(self->outputHeight_));
  // Compared after Sized, so the activation callback sees the new size; it runs on a change, not
  // on each configure.
  if (self->pendingActivated_ != self->activated_) {
    self->activated_ = self->pendingActivated_;
    if (self->events_.activationChanged) self->events_.activationChanged();
  }
}

void OutputSurface::PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t per120) {
  auto* self = static_cast<OutputSurface*>(data);
  self->preferred120_ = per120;
  self->Rescale();
}

// Once the compositor has preferred a fractional scale, the value is stored here but Rescale finds
// the same scale and stays quiet.
void OutputSurface::SetOutputScale(std::int32_t scale) {
  outputScale_ = scale;
  Rescale();
}

void OutputSurface::Rescale() {
  // With an output scale of 2 this is 240/120 and a buffer scale of 2. With a viewport and no
  // preference yet, it becomes Fraction(2 * 120): the same pixels, but a buffer scale of 1. Whole
  // turns values out of range into 1, so the cast to unsigned below never sees a negative number.
  PixelScale scale = PixelScale::Whole(outputScale_);
  // Until the compositor prefers a scale for the surface, the output's is the best guess.
  if (viewport_ != nullptr)
    scale = PixelScale::Fraction(preferred120_ != 0 ? preferred120_
                                                    : static_cast<std::uint32_t>(scale.BufferScale()) * 120);
  // Equality covers the number and the way it is carried; a repeated event with the same scale
  // causes no redraw.
  if (scale == scale_) return;
  scale_ = scale;
  if (configured_ && events_.configured) events_.configured();
}

void OutputSurface::DescribeBuffer(PixelSize buffer) {
  if (viewport_ != nullptr) {
    // Any buffer fills the surface: the viewport scales it to the surface's size.
    const PixelSize destination{width_, height_};
    // Sent only when it differs from the last one told. A zero or negative side is held back
    // because the viewport protocol treats it as an error.
    if (destination != toldDestination_ && width_ > 0 && height_ > 0) {
      wp_viewport_set_destination(viewport_, width_, height_);
      toldDestination_ = destination;
    }
    return;
  }
  // The buffer scale must divide the buffer's sides: only a buffer of the current size
  // takes the current scale.
  if (buffer != BufferSize() || scale_.BufferScale() == toldBufferScale_) return;
  // This is pending state, applied by the same commit as the buffer. A 1280 x 720 surface at scale
  // 2 needs a 2560 x 1440 buffer; a leftover 1280 x 720 one has already returned above, leaving
  // the earlier scale in force.
  wl_surface_set_buffer_scale(surface_, scale_.BufferScale());
  toldBufferScale_ = scale_.BufferScale();
}

void OutputSurface::Sized(std::int32_t width, std::int32_t height) {
  // The first configure counts as a resize whatever its size, so the opaque region is set at least
  // once.
  const bool resized = !configured_ || width != width_ || height != height_;
  configured_ = true;
  width_ = width;
  height_ = height;
  if (resized) {
    // Opaque: the compositor need not draw what lies beneath.
    wl_region* opaque = wl_compositor_create_region(compositor_);
    wl_region_add(opaque, 0, 0, width, height);
    wl_surface_set_opaque_region(surface_, opaque);
    // The surface has copied the region, so it can go at once.
    wl_region_destroy(opaque);
  }
  // Runs for a configure of unchanged size too, after the fields are set, so the callback can rely
  // on Width, Height and BufferSize.
  if (events_.configured) events_.configured();
}

}  // namespace sq::wayland
