// The order of the idle sources, and the clock they share.
#include "platform/idle/IdleSources.h"

#include <time.h>

#include "platform/idle/MutterIdleSource.h"
#include "platform/idle/WaylandIdleSource.h"
#include "platform/idle/X11IdleSource.h"

namespace sq::idle {

Millis MonotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return Millis(std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000);
}

ChosenSource OpenIdleSource(Millis delay, Bus* session) {
  std::string missing;
  std::string all;
  if (auto wayland = WaylandIdleSource::Open(delay, missing)) {
    std::string protocol = wayland->Protocol();
    return {std::move(wayland), std::move(protocol)};
  }
  all = missing;
  if (session != nullptr) {
    if (auto mutter = MutterIdleSource::Open(*session, delay, missing))
      return {std::move(mutter), "org.gnome.Mutter.IdleMonitor"};
    all += "; " + missing;
  } else {
    all += "; no session bus";
  }
  if (auto x11 = X11IdleSource::Open(delay, missing)) return {std::move(x11), "MIT-SCREEN-SAVER"};
  all += "; " + missing;
  return {nullptr, std::move(all)};
}

}  // namespace sq::idle
