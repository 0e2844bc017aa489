// The order of the idle sources, and the clock they share.
#include "platform/idle/IdleSources.h"

#include <wayland-client.h>

#include <cstdlib>

#include "platform/idle/MutterIdleSource.h"
#include "platform/idle/WaylandIdleSource.h"
#include "platform/idle/X11IdleSource.h"
#include "platform/linux/MonotonicClock.h"

namespace sq::idle {

Millis MonotonicNow() { return Millis(linux::MonotonicNowNs() / 1'000'000); }

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// GNOME's monitor serves Wayland and X11 sessions alike: the session is Wayland's when
// its compositor answers (a stale WAYLAND_DISPLAY names none).
const char* MutterSession() {
  if (Set("WAYLAND_DISPLAY")) {
    if (wl_display* display = wl_display_connect(nullptr)) {
      wl_display_disconnect(display);
      return "--wayland";
    }
  }
  return Set("DISPLAY") ? "--x11" : nullptr;
}

}  // namespace

ChosenSource OpenIdleSource(Millis delay, Bus* session) {
  std::string missing;
  std::string all;
  if (auto wayland = WaylandIdleSource::Open(delay, missing)) {
    std::string protocol = wayland->Protocol();
    return {std::move(wayland), std::move(protocol), "--wayland"};
  }
  all = missing;
  if (session != nullptr) {
    if (auto mutter = MutterIdleSource::Open(*session, delay, missing))
      return {std::move(mutter), "org.gnome.Mutter.IdleMonitor", MutterSession()};
    all += "; " + missing;
  } else {
    all += "; no session bus";
  }
  if (auto x11 = X11IdleSource::Open(delay, missing)) return {std::move(x11), "MIT-SCREEN-SAVER", "--x11"};
  all += "; " + missing;
  return {nullptr, std::move(all)};
}

}  // namespace sq::idle
