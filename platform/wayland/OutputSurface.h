// A surface that covers one output, in the role the compositor offers: an overlay
// layer surface (wlr layer shell: anchored to all four edges, exclusive zone -1, the
// keyboard exclusively its own) or else a full-screen xdg toplevel of app id
// "starquill" on that output. Either way the compositor says its size in a configure
// event; the surface is opaque. A toplevel also hears whether it is activated.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>

#include "platform/wayland/Globals.h"
#include "platform/wayland/Output.h"

struct xdg_surface;
struct xdg_toplevel;
struct zwlr_layer_surface_v1;

namespace sq::wayland {

class OutputSurface {
 public:
  struct Events {
    std::function<void()> configured;      // a size to draw at (again)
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
  // Whether a configure event has come, and the size it gave.
  bool Configured() const { return configured_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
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
  void Sized(std::int32_t width, std::int32_t height);

  wl_compositor* compositor_;
  std::uint32_t outputName_;
  std::int32_t originX_, originY_;
  std::int32_t outputWidth_, outputHeight_;
  Events events_;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  std::int32_t pendingWidth_ = 0, pendingHeight_ = 0;  // of the toplevel's configure
  bool pendingActivated_ = false;
  bool activated_ = false;
  bool configured_ = false;
  std::int32_t width_ = 0, height_ = 0;
};

}  // namespace sq::wayland
