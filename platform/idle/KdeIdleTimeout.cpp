// The org_kde_kwin_idle_timeout object and its two events.
#include "platform/idle/KdeIdleTimeout.h"

#include "idle-client-protocol.h"

namespace sq::idle {

// Binds version 1 of the interface, whatever higher version the compositor offers.
org_kde_kwin_idle* KdeIdleTimeout::Bind(wl_registry* registry, std::uint32_t name) {
  return static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
}

// The protocol takes the delay as 32-bit milliseconds. The listener is added in the body, once
// report_ is set, so an event finds it ready.
KdeIdleTimeout::KdeIdleTimeout(org_kde_kwin_idle* idle, wl_seat* seat, Millis delay,
                               std::function<void(IdleEvent)> report)
    : timeout_(org_kde_kwin_idle_get_idle_timeout(idle, seat, static_cast<std::uint32_t>(delay.count()))),
      report_(std::move(report)) {
  // Static because libwayland keeps the pointer and does not copy the table. It also keeps `this`,
  // so the object must stay where it was made.
  static const org_kde_kwin_idle_timeout_listener kListener = {
      .idle = [](void* self, org_kde_kwin_idle_timeout*) { static_cast<KdeIdleTimeout*>(self)->report_(IdleEvent::Idle); },
      .resumed = [](void* self,
                    org_kde_kwin_idle_timeout*) { static_cast<KdeIdleTimeout*>(self)->report_(IdleEvent::Active); },
  };
  org_kde_kwin_idle_timeout_add_listener(timeout_, &kListener, this);
}

// Releasing also destroys the client's proxy, so no later event reaches this object.
KdeIdleTimeout::~KdeIdleTimeout() { org_kde_kwin_idle_timeout_release(timeout_); }

void KdeIdleTimeout::SimulateActivity() { org_kde_kwin_idle_timeout_simulate_user_activity(timeout_); }

}  // namespace sq::idle
