// The seat's listeners.
#include "platform/wayland/SeatInput.h"

#include <linux/input-event-codes.h>
#include <unistd.h>

#include <algorithm>

namespace sq::wayland {

namespace {

// wl_seat.release needs version 5.
constexpr std::uint32_t kSeatVersion = 5;

}  // namespace

// Binds at the lower of the advertised version and kSeatVersion: 9 becomes 5, 3 stays 3. The
// keyboard and pointer made from the seat inherit that version, which is what keeps later pointer
// events away from the null entry in their listener.
SeatInput::SeatInput(wl_registry* registry, std::uint32_t globalName, std::uint32_t version, const Events& events)
    : seat_(static_cast<wl_seat*>(
          wl_registry_bind(registry, globalName, &wl_seat_interface, std::min(version, kSeatVersion)))),
      globalName_(globalName),
      events_(events) {
  static const wl_seat_listener kListener = {.capabilities = Capabilities, .name = SeatName};
  wl_seat_add_listener(seat_, &kListener, this);
}

// The keyboard and pointer are proxies of their own, with this object as listener data, so they
// must go with it. Both helpers do nothing when the device is absent.
SeatInput::~SeatInput() {
  ReleaseKeyboard();
  ReleasePointer();
  if (wl_seat_get_version(seat_) >= WL_SEAT_RELEASE_SINCE_VERSION) {
    wl_seat_release(seat_);
  } else {
    wl_seat_destroy(seat_);
  }
}

// Each event gives the whole set of capabilities, not a difference. A seat that goes from keyboard
// and pointer to pointer alone therefore releases the keyboard and leaves the existing pointer
// untouched.
void SeatInput::Capabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
  auto* self = static_cast<SeatInput*>(data);
  const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  // The null check keeps a repeated event from making a second keyboard and losing track of the
  // first.
  if (keyboard && self->keyboard_ == nullptr) {
    self->keyboard_ = wl_seat_get_keyboard(seat);
    static const wl_keyboard_listener kKeyboard = {.keymap = Keymap,
                                                   .enter = KeyboardEnter,
                                                   .leave = KeyboardLeave,
                                                   .key = Key,
                                                   .modifiers = Modifiers,
                                                   .repeat_info = RepeatInfo};
    wl_keyboard_add_listener(self->keyboard_, &kKeyboard, self);
  } else if (!keyboard) {
    self->ReleaseKeyboard();
  }
  if (pointer && self->pointer_ == nullptr) {
    self->pointer_ = wl_seat_get_pointer(seat);
    static const wl_pointer_listener kPointer = {.enter = PointerEnter,
                                                 .leave = PointerLeave,
                                                 .motion = Motion,
                                                 .button = Button,
                                                 .axis = Axis,
                                                 .frame = PointerFrame,
                                                 .axis_source = AxisSource,
                                                 .axis_stop = AxisStop,
                                                 .axis_discrete = AxisDiscrete,
                                                 // Version 8, which we do not bind.
                                                 .axis_value120 = nullptr};
    wl_pointer_add_listener(self->pointer_, &kPointer, self);
  } else if (!pointer) {
    self->ReleasePointer();
  }
}

// Each keymap event hands over an open file descriptor that is now ours; without the close, every
// new keymap would leak one.
void SeatInput::Keymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) {
  // Any key ends the saver: which key it was does not matter.
  close(fd);
}

void SeatInput::Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t state) {
  auto* self = static_cast<SeatInput*>(data);
  // Releases are ignored, so letting go of a key that was held down when the surface gained focus
  // does not count as a press.
  if (state == WL_KEYBOARD_KEY_STATE_PRESSED && self->events_.keyPressed) self->events_.keyPressed();
}

void SeatInput::PointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                             wl_fixed_t x, wl_fixed_t y) {
  auto* self = static_cast<SeatInput*>(data);
  // No cursor image: the pointer is hidden over the saver.
  wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
  // Coordinates come as 24.8 fixed point: a raw 384 is 384 / 256 = 1.5 surface units, so the
  // fraction survives the conversion.
  if (self->events_.entered) self->events_.entered(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void SeatInput::PointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
  auto* self = static_cast<SeatInput*>(data);
  if (self->events_.pointerLeft) self->events_.pointerLeft();
}

void SeatInput::Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
  auto* self = static_cast<SeatInput*>(data);
  if (self->events_.moved) self->events_.moved(wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void SeatInput::Button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                       std::uint32_t state) {
  auto* self = static_cast<SeatInput*>(data);
  if (button != BTN_LEFT) return;
  // A reference, so the std::function is not copied at each click; it is looked up now because it
  // may have been filled in after construction.
  const auto& event =
      state == WL_POINTER_BUTTON_STATE_PRESSED ? self->events_.leftPressed : self->events_.leftReleased;
  if (event) event();
}

// Picks the request by the keyboard's own version, since release does not exist in the oldest
// ones. Clearing the field makes a second call harmless and lets Capabilities create a new
// keyboard when one comes back.
void SeatInput::ReleaseKeyboard() {
  if (keyboard_ == nullptr) return;
  if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
    wl_keyboard_release(keyboard_);
  } else {
    wl_keyboard_destroy(keyboard_);
  }
  keyboard_ = nullptr;
}

void SeatInput::ReleasePointer() {
  if (pointer_ == nullptr) return;
  // Below this version the compositor cannot be told, and only the local proxy is destroyed.
  if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION) {
    wl_pointer_release(pointer_);
  } else {
    wl_pointer_destroy(pointer_);
  }
  // Null again, so a later capability event can fetch a new pointer.
  pointer_ = nullptr;
}

}  // namespace sq::wayland
