// The order of the idle sources, and the clock they share.
#include "platform/idle/IdleSources.h"

#include "platform/idle/MutterIdleSource.h"
#include "platform/idle/WaylandIdleSource.h"
#include "platform/idle/X11IdleSource.h"
#include "platform/linux/MonotonicClock.h"

namespace sq::idle {

Millis MonotonicNow() { return Millis(linux::MonotonicNowNs() / 1'000'000); }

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
