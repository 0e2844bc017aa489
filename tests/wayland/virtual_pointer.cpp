// The Wayland tests' pointer: a virtual pointer (wlroots' zwlr_virtual_pointer_manager_v1),
// since sway's own cursor commands reach no client. It is a device that exists before
// the client under test starts, as a mouse does on a desktop:
//   virtual_pointer [SEAT]
// makes the pointer on the seat named SEAT (the first seat by default), prints "ready"
// once the compositor has it, then acts on each line of its standard input:
//   move DX DY      moves the pointer by (DX, DY)
//   click [BUTTON]  presses and releases a button (Linux code; 272 the left one, the default)
// and ends at the end of its input, with exit code 0 when every line was sent, 1
// otherwise (2 for a line it does not know).
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

constexpr std::uint32_t kLeftButton = 272;

struct Seat {
  wl_seat* seat = nullptr;
  std::string name;
};

struct Globals {
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
  std::vector<std::unique_ptr<Seat>> seats;
};

void SeatCapabilities(void*, wl_seat*, std::uint32_t) {}
void SeatNamed(void* data, wl_seat*, const char* name) { static_cast<Seat*>(data)->name = name; }

void GlobalAdded(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && version >= WL_SEAT_NAME_SINCE_VERSION) {
    auto seat = std::make_unique<Seat>();
    seat->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, WL_SEAT_NAME_SINCE_VERSION));
    static const wl_seat_listener kSeatListener = {.capabilities = SeatCapabilities, .name = SeatNamed};
    wl_seat_add_listener(seat->seat, &kSeatListener, seat.get());
    globals->seats.push_back(std::move(seat));
  }
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

std::uint32_t NowMs() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Sends one line's events; false for a line that is no command.
bool Act(zwlr_virtual_pointer_v1* pointer, const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "move") {
    double dx = 0, dy = 0;
    if (!(words >> dx >> dy)) return false;
    zwlr_virtual_pointer_v1_motion(pointer, NowMs(), wl_fixed_from_double(dx), wl_fixed_from_double(dy));
    zwlr_virtual_pointer_v1_frame(pointer);
    return true;
  }
  if (command == "click") {
    std::uint32_t button = kLeftButton;
    if (!(words >> button) && !words.eof()) return false;
    zwlr_virtual_pointer_v1_button(pointer, NowMs(), button, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_button(pointer, NowMs(), button, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fputs("usage: virtual_pointer [SEAT] (then lines: move DX DY | click [BUTTON])\n", stderr);
    return 2;
  }
  const std::string seatName = argc == 2 ? argv[1] : "";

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
  wl_display_roundtrip(display);  // the seats' names
  if (globals.manager == nullptr) {
    std::fputs("virtual_pointer: the compositor has no zwlr_virtual_pointer_manager_v1\n", stderr);
    return 1;
  }
  wl_seat* seat = nullptr;
  for (const auto& s : globals.seats)
    if (seat == nullptr && (seatName.empty() || s->name == seatName)) seat = s->seat;
  if (seat == nullptr && !seatName.empty()) {
    std::fprintf(stderr, "virtual_pointer: no seat named %s\n", seatName.c_str());
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, seat);
  if (wl_display_roundtrip(display) < 0) return 1;
  std::puts("ready");
  std::fflush(stdout);

  int code = 0;
  for (std::string line; std::getline(std::cin, line);) {
    if (line.empty()) continue;
    if (!Act(pointer, line)) {
      std::fprintf(stderr, "virtual_pointer: not a command: %s\n", line.c_str());
      code = 2;
      break;
    }
    if (wl_display_roundtrip(display) < 0) {
      code = 1;
      break;
    }
  }
  // The device stays until the events have reached the clients.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  zwlr_virtual_pointer_v1_destroy(pointer);
  zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
  for (const auto& s : globals.seats) wl_seat_destroy(s->seat);
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return code;
}
