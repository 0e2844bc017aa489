// wl_display_get_error and wl_display_get_protocol_error in words.
#include "platform/wayland/ConnectionProblem.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace sq::wayland {

// Words the error that libwayland keeps on the display once the connection has failed: EPROTO
// leads to the protocol error's code and interface, another value to strerror. The display must
// not be disconnected yet.
std::string ConnectionProblem(wl_display* display) {
  const int error = wl_display_get_error(display);
  if (error == EPROTO) {
    const wl_interface* interface = nullptr;
    const std::uint32_t code = wl_display_get_protocol_error(display, &interface, nullptr);
    return "the Wayland compositor ended the connection (protocol error " + std::to_string(code) + " on " +
           (interface != nullptr ? interface->name : "an unknown object") + ")";
  }
  // With no error recorded (0) the text is that of EPIPE, since strerror(0) would describe a
  // success.
  return "lost the connection to the Wayland compositor (" + std::string(std::strerror(error != 0 ? error : EPIPE)) +
         ")";
}

}  // namespace sq::wayland
