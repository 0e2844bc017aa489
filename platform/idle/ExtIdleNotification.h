// ext-idle-notify-v1's notification (KWin 5.27, sway 1.8 and later, Hyprland, niri):
// "idled" after the timeout without input on the seat, "resumed" on the next input.
// The compositor counts its own idle inhibitors (idle-inhibit-unstable-v1, which video
// players use) into it.
#pragma once

#include <wayland-client.h>

#include <functional>

#include "platform/idle/IdleSource.h"

struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;

namespace sq::idle {

class ExtIdleNotification {
 public:
  static constexpr const char* kInterface = "ext_idle_notifier_v1";
  static ext_idle_notifier_v1* Bind(wl_registry* registry, std::uint32_t name);
  static void Destroy(ext_idle_notifier_v1* notifier);

  ExtIdleNotification(ext_idle_notifier_v1* notifier, wl_seat* seat, Millis delay,
                      std::function<void(IdleEvent)> report);
  ~ExtIdleNotification();
  ExtIdleNotification(const ExtIdleNotification&) = delete;
  ExtIdleNotification& operator=(const ExtIdleNotification&) = delete;

 private:
  ext_idle_notification_v1* notification_;
  std::function<void(IdleEvent)> report_;
};

}  // namespace sq::idle
