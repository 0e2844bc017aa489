// The compositor's globals the saver uses: the compositor, shared memory, the layer
// shell (wlr compositors) or else xdg-shell, the viewporter and fractional scales where
// offered, and the seats and outputs, which may come and go at any time. Each seat and
// output gets its listener in the same step as its bind, so that none of its first
// events is lost.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/wayland/Output.h"
#include "platform/wayland/SeatInput.h"

struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;

namespace sq::wayland {

class Globals {
 public:
  // What happens to outputs after the first round trip: an output is ready once its
  // first group of events has come, and removed when its global goes.
  struct OutputEvents {
    std::function<void(Output&)> ready;
    std::function<void(Output&)> changed;  // a later group of events (enabled again, a new mode)
    std::function<void(Output&)> removed;  // just before the Output is destroyed
  };

  // Binds what `display` offers, after one round trip for the globals and one for the
  // outputs' first events. `ignoreLayerShell` leaves the layer shell unbound, as on a
  // compositor without it.
  Globals(wl_display* display, bool ignoreLayerShell);
  ~Globals();
  Globals(const Globals&) = delete;
  Globals& operator=(const Globals&) = delete;

  // From now on: announces each output that is ready (those ready already at once, in
  // order) and each one removed.
  void WatchOutputs(OutputEvents events);
  // From now on: every seat's input, the seats there are and those added later.
  void WatchInput(SeatInput::Events events) { seatEvents_ = std::move(events); }

  wl_compositor* Compositor() const { return compositor_; }
  wl_shm* Shm() const { return shm_; }
  zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
  xdg_wm_base* WmBase() const { return wmBase_; }
  // Null where the compositor offers none: surfaces then draw at a whole-number scale.
  wp_viewporter* Viewporter() const { return viewporter_; }
  wp_fractional_scale_manager_v1* FractionalScale() const { return fractionalScale_; }
  // In the order the compositor announced them.
  const std::vector<std::unique_ptr<Output>>& Outputs() const { return outputs_; }
  // In the order the compositor announced them; a seat removed is gone from here.
  const std::vector<std::unique_ptr<SeatInput>>& Seats() const { return seats_; }

 private:
  static void Added(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                    std::uint32_t version);
  static void Removed(void* data, wl_registry* registry, std::uint32_t name);
  static void Ping(void* data, xdg_wm_base* base, std::uint32_t serial);
  static const wl_registry_listener kRegistryListener;

  void OutputChanged(std::uint32_t name);

  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractionalScale_ = nullptr;
  bool ignoreLayerShell_;
  std::vector<std::unique_ptr<Output>> outputs_;
  std::vector<std::uint32_t> readyOutputs_;  // global names of those announced ready
  OutputEvents events_;
  SeatInput::Events seatEvents_;  // before seats_: each seat refers to it
  std::vector<std::unique_ptr<SeatInput>> seats_;
};

}  // namespace sq::wayland
