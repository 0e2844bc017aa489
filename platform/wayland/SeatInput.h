// One seat's keyboard and pointer, as the saver needs them: a key pressed, the left
// button pressed and released (the click rule of saver/InputRules.h knows no other),
// where the pointer entered one of our surfaces, where it moved there, and its leaving.
// The pointer is hidden over our surfaces. The seat is bound and heard in one step:
// the compositor tells its keyboard and pointer right after the bind, and libwayland
// drops an event that comes before its listener. Keyboards and pointers may also
// appear later (a device plugged in).
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>

namespace sq::wayland {

class SeatInput {
 public:
  struct Events {
    std::function<void()> keyPressed;
    std::function<void()> leftPressed;
    std::function<void()> leftReleased;  // where the pointer last was
    // The pointer entered `surface` at a place in its coordinates; it moved there.
    std::function<void(wl_surface* surface, double x, double y)> entered;
    std::function<void(double x, double y)> moved;  // on the surface last entered
    std::function<void()> pointerLeft;                // that surface
  };

  // Binds the seat global `globalName` of `registry`. `events` outlives the seat; its
  // functions may still be empty, and are looked up at each event.
  SeatInput(wl_registry* registry, std::uint32_t globalName, std::uint32_t version, const Events& events);
  ~SeatInput();
  SeatInput(const SeatInput&) = delete;
  SeatInput& operator=(const SeatInput&) = delete;

  std::uint32_t GlobalName() const { return globalName_; }

 private:
  static void Capabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
  static void SeatName(void*, wl_seat*, const char*) {}
  static void Keymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t);
  static void KeyboardEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
  static void KeyboardLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
  static void Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t state);
  static void Modifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                        std::uint32_t) {}
  static void RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
  static void PointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                           wl_fixed_t x, wl_fixed_t y);
  static void PointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*);
  static void Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y);
  static void Button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                     std::uint32_t state);
  static void Axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
  static void PointerFrame(void*, wl_pointer*) {}
  static void AxisSource(void*, wl_pointer*, std::uint32_t) {}
  static void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
  static void AxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

  void ReleaseKeyboard();
  void ReleasePointer();

  wl_seat* seat_;
  std::uint32_t globalName_;
  const Events& events_;
  wl_keyboard* keyboard_ = nullptr;
  wl_pointer* pointer_ = nullptr;
};

}  // namespace sq::wayland
