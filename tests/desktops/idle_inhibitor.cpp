// The desktop tests' video player: a small toplevel window that holds one of the
// compositor's idle inhibitors (idle-inhibit-unstable-v1) over its surface, as a player
// does while it plays. It prints "ready" once the window is shown and the inhibitor
// made, holds it until its standard input ends, and exits with 0 (1 when the
// compositor lacks what it needs).
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kSide = 64;

// The address of the one instance in main is the listener data for the registry and for the
// xdg_surface. A pointer stays null when the compositor does not announce that interface, which
// main checks after its first roundtrip.
struct Globals {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wmBase = nullptr;
  zwp_idle_inhibit_manager_v1* inhibitManager = nullptr;
  bool configured = false;
};

// Runs once for each global the compositor announces and binds the four that are needed by name,
// at fixed versions. wl_compositor is bound at 4 because wl_surface_damage_buffer, which main
// calls, came with that version.
void GlobalAdded(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* g = static_cast<Globals*>(data);
  const auto is = [interface](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
  if (is(wl_compositor_interface)) {
    g->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (is(wl_shm_interface)) {
    g->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (is(xdg_wm_base_interface)) {
    g->wmBase = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  } else if (is(zwp_idle_inhibit_manager_v1_interface)) {
    g->inhibitManager = static_cast<zwp_idle_inhibit_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
  }
}
void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}
// The answer must carry the ping's own serial. A compositor may treat a client that does not
// answer as hung.
void Ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
// The acknowledgement has to precede the commit that carries the first buffer. The flag then ends
// main's wait loop.
void SurfaceConfigured(void* data, xdg_surface* surface, std::uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  static_cast<Globals*>(data)->configured = true;
}
// The suggested size and the close request are ignored: the window keeps its fixed size and lives
// until the input ends. The handlers must exist all the same, since libwayland aborts on an event
// whose handler is null.
void ToplevelConfigured(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
void ToplevelClosed(void*, xdg_toplevel*) {}

// A white square in shared memory.
wl_buffer* WhiteBuffer(wl_shm* shm) {
  // Four bytes a pixel: 64 * 64 * 4 = 16384.
  const int bytes = kSide * kSide * 4;
  const int fd = memfd_create("idle-inhibitor", MFD_CLOEXEC);
  // A new memfd has size zero, so it must be given its length before it is mapped and written.
  if (fd < 0 || ftruncate(fd, bytes) != 0) return nullptr;
  void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  std::memset(pixels, 0xFF, bytes);
  // The pixels stay in the memfd after the unmapping; the compositor reads them through the
  // descriptor.
  munmap(pixels, bytes);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, bytes);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kSide, kSide, kSide * 4, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when the
  // request was made, so both can go here.
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fputs("idle_inhibitor: cannot connect to the Wayland compositor\n", stderr);
    return 1;
  }
  Globals g;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kRegistry = {.global = GlobalAdded, .global_remove = GlobalRemoved};
  wl_registry_add_listener(registry, &kRegistry, &g);
  // The roundtrip returns after the announcements have been handled, so a pointer still null means
  // the interface is not offered.
  wl_display_roundtrip(display);
  if (g.compositor == nullptr || g.shm == nullptr || g.wmBase == nullptr || g.inhibitManager == nullptr) {
    std::fputs("idle_inhibitor: the compositor lacks xdg-shell, wl_shm or zwp_idle_inhibit_manager_v1\n", stderr);
    return 1;
  }
  static const xdg_wm_base_listener kWmBase = {.ping = Ping};
  xdg_wm_base_add_listener(g.wmBase, &kWmBase, nullptr);

  wl_surface* surface = wl_compositor_create_surface(g.compositor);
  xdg_surface* shell = xdg_wm_base_get_xdg_surface(g.wmBase, surface);
  static const xdg_surface_listener kShell = {.configure = SurfaceConfigured};
  xdg_surface_add_listener(shell, &kShell, &g);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shell);
  // Version 1: the later events do not come.
  static const xdg_toplevel_listener kToplevel = {
      .configure = ToplevelConfigured, .close = ToplevelClosed, .configure_bounds = nullptr, .wm_capabilities = nullptr};
  xdg_toplevel_add_listener(toplevel, &kToplevel, nullptr);
  xdg_toplevel_set_title(toplevel, "idle inhibitor");
  // This commit carries no buffer on purpose: xdg-shell asks for it to get the first configure
  // event, and attaching a buffer before that event is a protocol error.
  wl_surface_commit(surface);
  while (!g.configured)
    if (wl_display_dispatch(display) < 0) return 1;
  wl_buffer* buffer = WhiteBuffer(g.shm);
  if (buffer == nullptr) return 1;
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_damage_buffer(surface, 0, 0, kSide, kSide);
  wl_surface_commit(surface);
  // The inhibitor belongs to this surface and counts only while the surface is visible, so the
  // window gets its content first.
  zwp_idle_inhibitor_v1* inhibitor = zwp_idle_inhibit_manager_v1_create_inhibitor(g.inhibitManager, surface);
  // Once this returns the compositor has handled the requests above, so "ready" is not said too
  // early.
  if (wl_display_roundtrip(display) < 0) return 1;
  std::puts("ready");
  // Output to a pipe is buffered in full, and a waiting reader would not see the line without the
  // flush.
  std::fflush(stdout);

  // The compositor's events (its pings) are answered while the input lasts.
  for (;;) {
    // Sends the replies queued by the last dispatch before poll sleeps without a time limit.
    wl_display_flush(display);
    pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) break;
    // Dispatching blocks when there is nothing to read, which would hide the end of the input, so
    // it waits for POLLIN.
    if ((fds[0].revents & POLLIN) != 0 && wl_display_dispatch(display) < 0) break;
    // A closed pipe can report POLLHUP without POLLIN. The read then returns 0 and ends the loop,
    // while bytes that do arrive are dropped.
    if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) {
      char bytes[64];
      if (read(STDIN_FILENO, bytes, sizeof bytes) <= 0) break;
    }
  }
  // The objects go in the reverse of their making: xdg-shell wants the toplevel destroyed before
  // its xdg_surface, and that before the wl_surface. The roundtrip lets the compositor handle it
  // all before the connection closes.
  zwp_idle_inhibitor_v1_destroy(inhibitor);
  xdg_toplevel_destroy(toplevel);
  xdg_surface_destroy(shell);
  wl_surface_destroy(surface);
  wl_buffer_destroy(buffer);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
