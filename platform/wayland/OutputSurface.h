// A surface that covers one output, in the role the compositor offers: an overlay
// layer surface (wlr layer shell: anchored to all four edges, exclusive zone -1, the
// keyboard exclusively its own) or else a full-screen xdg toplevel of app id
// "starquill" on that output. Either way the compositor says its size in a configure
// event; the surface is opaque. A toplevel also hears whether it is activated.
// Its buffers have the output's own pixels: the configured size (in surface units)
// times the compositor's fractional scale for the surface where it offers one (with a
// viewport), else times the output's whole-number scale (with the buffer scale).
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>

#include "platform/wayland/Globals.h"
#include "platform/wayland/Output.h"
#include "platform/wayland/PixelScale.h"

struct wp_fractional_scale_v1;
struct wp_viewport;
struct xdg_surface;
struct xdg_toplevel;
struct zwlr_layer_surface_v1;

namespace sq::wayland {

class OutputSurface {
 public:
  struct Events {
    std::function<void()> configured;      // a size or scale to draw at (again)
    std::function<void()> gone;            // the layer surface will not be shown again
    std::function<void()> closeRequested;  // the toplevel was asked to close
    std::function<void()> activationChanged;  // the toplevel became activated or stopped being
  };

  // A layer surface when `globals` has the layer shell, else a toplevel. The surface
  // keeps what it needs of the output, which may go first.
  OutputSurface(const Globals& globals, const Output& output, Events events);
  ~OutputSurface();
  OutputSurface(const OutputSurface&) = delete;
  OutputSurface& operator=(const OutputSurface&) = delete;

  wl_surface* WlSurface() const { return surface_; }
  // The output's global name, and its top-left corner in the compositor's layout.
  std::uint32_t OutputName() const { return outputName_; }
  std::int32_t OriginX() const { return originX_; }
  std::int32_t OriginY() const { return originY_; }
  // Whether a configure event has come, and the size it gave (surface units).
  bool Configured() const { return configured_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // The scale to draw at now, and the buffer size it gives.
  const PixelScale& Scale() const { return scale_; }
  PixelSize BufferSize() const { return scale_.BufferSize({width_, height_}); }
  // The output's wl_output.scale changed (what the surface draws at where there is no
  // fractional scale).
  void SetOutputScale(std::int32_t scale);
  // Just before a commit that attaches a buffer of `buffer`'s size: tells the
  // compositor how that buffer maps onto the surface. A buffer of an earlier size
  // keeps the buffer scale it was drawn for.
  void DescribeBuffer(PixelSize buffer);
  // Whether the last configure event said the toplevel is activated (a layer surface
  // never is).
  bool Activated() const { return activated_; }

 private:
  static void LayerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
                             std::uint32_t height);
  static void LayerClosed(void* data, zwlr_layer_surface_v1*);
  static void ToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*);
  static void ToplevelClose(void* data, xdg_toplevel*);
  static void SurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial);
  static void PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t per120);
  void Sized(std::int32_t width, std::int32_t height);
  // Works out the scale again; tells `configured` when it changed after the first configure.
  void Rescale();

  wl_compositor* compositor_;
  std::uint32_t outputName_;
  std::int32_t originX_, originY_;
  std::int32_t outputWidth_, outputHeight_;
  Events events_;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  wp_viewport* viewport_ = nullptr;               // both or neither: the fractional way
  wp_fractional_scale_v1* fractional_ = nullptr;
  std::int32_t outputScale_;
  std::uint32_t preferred120_ = 0;  // none told yet
  PixelScale scale_;
  std::int32_t toldBufferScale_ = 1;
  PixelSize toldDestination_;
  std::int32_t pendingWidth_ = 0, pendingHeight_ = 0;  // of the toplevel's configure
  bool pendingActivated_ = false;
  bool activated_ = false;
  bool configured_ = false;
  std::int32_t width_ = 0, height_ = 0;
};

}  // namespace sq::wayland
