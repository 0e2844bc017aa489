// The KWin tests' keyboard and pointer: one input device through KWin's
// org_kde_kwin_fake_input (KWin has no virtual keyboard), made when this starts and kept
// until its input ends, so that it exists before the saver does, as on a desktop. It
// reads commands from its standard input, one a line:
//   key CODE        presses and releases a key (Linux key code; 30 is A)
//   move DX DY      moves the pointer by (DX, DY)
//   click [BUTTON]  presses and releases a button (Linux code; 272 the left one)
// It says "ready" on its standard output once the device exists, and "ok" for each
// command once KWin has it. KWin must run with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
// Exit code 0 at the end of the input, 1 when KWin has no fake input or the connection
// is lost, 2 for a bad command.
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "fake-input-client-protocol.h"

namespace {

constexpr std::uint32_t kLeftButton = 272;
constexpr std::uint32_t kReleased = 0, kPressed = 1;

void GlobalAdded(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* fakeInput = static_cast<org_kde_kwin_fake_input**>(data);
  // keyboard_key came at version 4.
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
    *fakeInput = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

// Sends one command's events; false when the line is no command.
bool Send(org_kde_kwin_fake_input* input, const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "key") {
    std::uint32_t code = 0;
    if (!(words >> code)) return false;
    org_kde_kwin_fake_input_keyboard_key(input, code, kPressed);
    org_kde_kwin_fake_input_keyboard_key(input, code, kReleased);
  } else if (command == "move") {
    double dx = 0, dy = 0;
    if (!(words >> dx >> dy)) return false;
    org_kde_kwin_fake_input_pointer_motion(input, wl_fixed_from_double(dx), wl_fixed_from_double(dy));
  } else if (command == "click") {
    std::uint32_t button = kLeftButton;
    if (!(words >> button)) button = kLeftButton;
    org_kde_kwin_fake_input_button(input, button, WL_POINTER_BUTTON_STATE_PRESSED);
    org_kde_kwin_fake_input_button(input, button, WL_POINTER_BUTTON_STATE_RELEASED);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fputs("fake_input: cannot connect to the Wayland compositor\n", stderr);
    return 1;
  }
  org_kde_kwin_fake_input* input = nullptr;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kListener = {.global = GlobalAdded, .global_remove = GlobalRemoved};
  wl_registry_add_listener(registry, &kListener, &input);
  wl_display_roundtrip(display);
  if (input == nullptr) {
    std::fputs("fake_input: the compositor offers no org_kde_kwin_fake_input 4\n", stderr);
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(input, "Starquill tests", "input for the saver's tests");
  wl_display_roundtrip(display);
  std::cout << "ready" << std::endl;

  int code = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!Send(input, line)) {
      std::fprintf(stderr, "fake_input: not a command: %s\n", line.c_str());
      code = 2;
      break;
    }
    if (wl_display_roundtrip(display) < 0) {
      std::fputs("fake_input: lost the connection to the compositor\n", stderr);
      code = 1;
      break;
    }
    std::cout << "ok" << std::endl;
  }
  org_kde_kwin_fake_input_destroy(input);
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return code;
}
