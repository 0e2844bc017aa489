// The ext_idle_notification_v1 object and its two events.
#include "platform/idle/ExtIdleNotification.h"

#include "ext-idle-notify-v1-client-protocol.h"

namespace sq::idle {

// Turns the compositor's idle and resumed events into calls of one report function. The notifier
// from Bind makes a notification for a seat and a delay, and the object passes itself to the
// listener, so it must stay at one address while it lives.
ext_idle_notifier_v1* ExtIdleNotification::Bind(wl_registry* registry, std::uint32_t name) {
  return static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
}

void ExtIdleNotification::Destroy(ext_idle_notifier_v1* notifier) { ext_idle_notifier_v1_destroy(notifier); }

ExtIdleNotification::ExtIdleNotification(ext_idle_notifier_v1* notifier, wl_seat* seat, Millis delay,
                                         std::function<void(IdleEvent)> report)
    : notification_(
          ext_idle_notifier_v1_get_idle_notification(notifier, static_cast<std::uint32_t>(delay.count()), seat)),
      report_(std::move(report)) {
  // Static because libwayland keeps the pointer to the listener, not a copy of it.
  static const ext_idle_notification_v1_listener kListener = {
      .idled = [](void* self,
                  ext_idle_notification_v1*) { static_cast<ExtIdleNotification*>(self)->report_(IdleEvent::Idle); },
      .resumed = [](void* self, ext_idle_notification_v1*) {
        static_cast<ExtIdleNotification*>(self)->report_(IdleEvent::Active);
      },
  };
  ext_idle_notification_v1_add_listener(notification_, &kListener, this);
}

// Destroying the proxy ends its events, so none can reach report_ after the object is gone.
ExtIdleNotification::~ExtIdleNotification() { ext_idle_notification_v1_destroy(notification_); }

}  // namespace sq::idle
