// An output's events.
#include "platform/wayland/Output.h"

#include <algorithm>
#include <utility>

namespace sq::wayland {

// Binds one wl_output global and copies what its events report into the object handed over as
// listener data. Position, mode, scale and name land in their fields as they come; Done then marks
// the output known and runs the callback, so the callback reads the group's values together.
const wl_output_listener Output::kListener = {
    .geometry = Geometry,
    .mode = Mode,
    .done = Done,
    .scale = Scaled,
    .name = Named,
    .description = Described,
};

Output::Output(wl_registry* registry, std::uint32_t globalName, std::uint32_t version, std::function<void()> changed)
    : globalName_(globalName), version_(std::min<std::uint32_t>(version, 4)), changed_(std::move(changed)) {
  // The version bound is the lower of the advertised one and 4: 3 stays 3, 6 becomes 4. No event
  // beyond the six handlers in kListener can then arrive.
  output_ = static_cast<wl_output*>(wl_registry_bind(registry, globalName, &wl_output_interface, version_));
  wl_output_add_listener(output_, &kListener, this);
}

Output::~Output() {
  // Version 3 can tell the compositor we are done with it; before that only we forget it.
  if (version_ >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
    wl_output_release(output_);
  } else {
    wl_output_destroy(output_);
  }
}

void Output::Geometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
                      std::int32_t, const char*, const char*, std::int32_t) {
  auto* self = static_cast<Output*>(data);
  self->x_ = x;
  self->y_ = y;
}

void Output::Mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
                  std::int32_t) {
  // Modes that are not current may be listed too; storing one would replace the size in use.
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  auto* self = static_cast<Output*>(data);
  self->width_ = width;
  self->height_ = height;
  // Before version 2 there is no "done": the current mode ends what there is to know.
  if (self->version_ < WL_OUTPUT_DONE_SINCE_VERSION) Done(data, nullptr);
}

void Output::Done(void* data, wl_output*) {
  auto* self = static_cast<Output*>(data);
  self->known_ = true;
  if (self->changed_) self->changed_();
}

void Output::Scaled(void* data, wl_output*, std::int32_t factor) { static_cast<Output*>(data)->scale_ = factor; }

void Output::Named(void* data, wl_output*, const char* name) { static_cast<Output*>(data)->name_ = name; }

}  // namespace sq::wayland
