// The Wayland tests' pointer: a virtual pointer on the compositor's seat (wlroots'
// zwlr_virtual_pointer_manager_v1), since sway's own cursor commands reach no client.
//   virtual_pointer DELAY_MS move DX DY     moves the pointer by (DX, DY)
//   virtual_pointer DELAY_MS click [BUTTON] presses and releases a button (Linux
//                                           code; 272 the left one, the default)
// DELAY_MS passes between the pointer's creation and the events: clients learn of the
// new pointer only then (the seat has none before). Exit code 0 when sent, 1 otherwise.
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

constexpr std::uint32_t kLeftButton = 272;

struct Globals {
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
  wl_seat* seat = nullptr;
};

void GlobalAdded(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

std::uint32_t NowMs() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int Usage() {
  std::fputs("usage: virtual_pointer DELAY_MS move DX DY | virtual_pointer DELAY_MS click [BUTTON]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const int delayMs = std::atoi(argv[1]);
  const std::string command = argv[2];
  if (!(command == "move" && argc == 5) && !(command == "click" && (argc == 3 || argc == 4))) return Usage();

  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fputs("virtual_pointer: cannot connect to the Wayland compositor\n", stderr);
    return 1;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kListener = {.global = GlobalAdded, .global_remove = GlobalRemoved};
  wl_registry_add_listener(registry, &kListener, &globals);
  wl_display_roundtrip(display);
  if (globals.manager == nullptr) {
    std::fputs("virtual_pointer: the compositor has no zwlr_virtual_pointer_manager_v1\n", stderr);
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
  wl_display_roundtrip(display);
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));

  if (command == "move") {
    zwlr_virtual_pointer_v1_motion(pointer, NowMs(), wl_fixed_from_double(std::atof(argv[3])),
                                   wl_fixed_from_double(std::atof(argv[4])));
    zwlr_virtual_pointer_v1_frame(pointer);
  } else {
    const auto button = argc == 4 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : kLeftButton;
    zwlr_virtual_pointer_v1_button(pointer, NowMs(), button, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_button(pointer, NowMs(), button, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
  }
  const bool sent = wl_display_roundtrip(display) >= 0;
  // The device stays until the events have reached the clients.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  zwlr_virtual_pointer_v1_destroy(pointer);
  zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
  if (globals.seat != nullptr) wl_seat_destroy(globals.seat);
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return sent ? 0 : 1;
}
