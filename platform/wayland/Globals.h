// The compositor's globals the saver uses: the compositor, shared memory, the seat, the
// layer shell (wlr compositors) or else xdg-shell, and the outputs, which may come and
// go at any time.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/wayland/Output.h"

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

  wl_compositor* Compositor() const { return compositor_; }
  wl_shm* Shm() const { return shm_; }
  wl_seat* Seat() const { return seat_; }
  zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
  xdg_wm_base* WmBase() const { return wmBase_; }
  // In the order the compositor announced them.
  const std::vector<std::unique_ptr<Output>>& Outputs() const { return outputs_; }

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
  wl_seat* seat_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  bool ignoreLayerShell_;
  std::vector<std::unique_ptr<Output>> outputs_;
  std::vector<std::uint32_t> readyOutputs_;  // global names of those announced ready
  OutputEvents events_;
};

}  // namespace sq::wayland
