// Binding the globals and following the outputs.
#include "platform/wayland/Globals.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace sq::wayland {

namespace {

// wl_surface.damage_buffer needs version 4.
constexpr std::uint32_t kCompositorVersion = 4;

// Binds at the lower of the two versions: asking for more than is offered is a protocol error, and
// asking for more than `wanted` could bring events the listeners do not know. A compositor offered
// at 6 is bound at 4.
template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
        std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

}  // namespace

// libwayland keeps the pointer and not a copy, so the listener is static.
const wl_registry_listener Globals::kRegistryListener = {.global = Added, .global_remove = Removed};

Globals::Globals(wl_display* display, bool ignoreLayerShell) : ignoreLayerShell_(ignoreLayerShell) {
  registry_ = wl_display_get_registry(display);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // The first round trip runs Added, whose binds the second one lets the compositor answer.
  // events_ is still empty during both, so no output is announced or marked ready here;
  // WatchOutputs catches up on them.
  wl_display_roundtrip(display);
  wl_display_roundtrip(display);
}

// Outputs and seats go before the globals, the registry last. The display is not owned and must
// still be connected here. No removed callback runs for the outputs dropped.
Globals::~Globals() {
  outputs_.clear();
  seats_.clear();
  if (layerShell_ != nullptr) zwlr_layer_shell_v1_destroy(layerShell_);
  if (wmBase_ != nullptr) xdg_wm_base_destroy(wmBase_);
  if (fractionalScale_ != nullptr) wp_fractional_scale_manager_v1_destroy(fractionalScale_);
  if (viewporter_ != nullptr) wp_viewporter_destroy(viewporter_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
}

void Globals::Added(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                    std::uint32_t version) {
  auto* self = static_cast<Globals*>(data);
  const auto is = [interface](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
  // A compositor below version 4 is passed over, which leaves Compositor() null. For this and the
  // other single globals the first announcement wins and later ones are ignored.
  if (is(wl_compositor_interface) && version >= kCompositorVersion && self->compositor_ == nullptr) {
    self->compositor_ = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, kCompositorVersion);
  } else if (is(wl_shm_interface) && self->shm_ == nullptr) {
    self->shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
  } else if (is(wl_seat_interface)) {
    // The seat is handed seatEvents_ itself, which is how a later WatchInput reaches seats made
    // before it.
    self->seats_.push_back(std::make_unique<SeatInput>(registry, name, version, self->seatEvents_));
  } else if (is(zwlr_layer_shell_v1_interface) && !self->ignoreLayerShell_ && self->layerShell_ == nullptr) {
    // Version 3 is the first whose object can be destroyed.
    self->layerShell_ = Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, 3);
  } else if (is(xdg_wm_base_interface) && self->wmBase_ == nullptr) {
    self->wmBase_ = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1);
    static const xdg_wm_base_listener kWmBaseListener = {.ping = Ping};
    xdg_wm_base_add_listener(self->wmBase_, &kWmBaseListener, self);
  } else if (is(wp_viewporter_interface) && self->viewporter_ == nullptr) {
    self->viewporter_ = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
  } else if (is(wp_fractional_scale_manager_v1_interface) && self->fractionalScale_ == nullptr) {
    self->fractionalScale_ = Bind<wp_fractional_scale_manager_v1>(registry, name,
                                                                 wp_fractional_scale_manager_v1_interface, version, 1);
  } else if (is(wl_output_interface)) {
    // The callback carries the global's name and no pointer, so OutputChanged looks the output up
    // each time and does nothing if it is not in the list.
    self->outputs_.push_back(std::make_unique<Output>(registry, name, version, [self, name] { self->OutputChanged(name); }));
  }
}

void Globals::Removed(void* data, wl_registry*, std::uint32_t name) {
  auto* self = static_cast<Globals*>(data);
  // Global names are shared by all kinds of globals, so a name that matched a seat cannot be an
  // output's. A name that matches neither is ignored, and the single globals stay bound.
  if (std::erase_if(self->seats_, [name](const auto& seat) { return seat->GlobalName() == name; }) > 0) return;
  const auto found = std::find_if(self->outputs_.begin(), self->outputs_.end(),
                                  [name](const auto& output) { return output->GlobalName() == name; });
  if (found == self->outputs_.end()) return;
  // Only an output announced ready is announced gone.
  const auto ready = std::find(self->readyOutputs_.begin(), self->readyOutputs_.end(), name);
  if (ready != self->readyOutputs_.end()) {
    // Forgotten before the callback runs, so a later global given the same name starts as not
    // ready.
    self->readyOutputs_.erase(ready);
    if (self->events_.removed) self->events_.removed(**found);
  }
  // `found` is used again after the removed callback, which therefore must not add or erase
  // outputs, for instance by dispatching Wayland events.
  self->outputs_.erase(found);
}

// The events are stored first because OutputChanged reads them. An output not yet known is skipped
// here and announced by its own callback later.
void Globals::WatchOutputs(OutputEvents events) {
  events_ = std::move(events);
  for (const auto& output : outputs_)
    if (output->Known()) OutputChanged(output->GlobalName());
}

void Globals::Ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }

// Decides between ready and changed by whether the name is in readyOutputs_. An output named 7
// that is complete before anyone watches gets ready from WatchOutputs, then changed when its mode
// switches.
void Globals::OutputChanged(std::uint32_t name) {
  const auto found = std::find_if(outputs_.begin(), outputs_.end(),
                                  [name](const auto& output) { return output->GlobalName() == name; });
  if (found == outputs_.end()) return;
  // Ready at its first group of events once watched; changed at every later one.
  if (std::find(readyOutputs_.begin(), readyOutputs_.end(), name) != readyOutputs_.end()) {
    if (events_.changed) events_.changed(**found);
    return;
  }
  // Left unmarked while nobody watches, or its first announcement would come as changed.
  if (!events_.ready) return;
  // Marked before the call, so that a nested OutputChanged for the same output reports changed and
  // not ready twice.
  readyOutputs_.push_back(name);
  events_.ready(**found);
}

}  // namespace sq::wayland
