// org_kde_kwin_idle's idle timeout, for compositors without ext-idle-notify-v1 (sway
// 1.7, older KWin): "idle" after the timeout without input on the seat, "resumed" on
// the next input. The compositor restarts the count on simulate_user_activity.
#pragma once

#include <wayland-client.h>

#include <functional>

#include "platform/idle/IdleSource.h"

struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace sq::idle {

class KdeIdleTimeout {
 public:
  static constexpr const char* kInterface = "org_kde_kwin_idle";
  static org_kde_kwin_idle* Bind(wl_registry* registry, std::uint32_t name);

  KdeIdleTimeout(org_kde_kwin_idle* idle, wl_seat* seat, Millis delay, std::function<void(IdleEvent)> report);
  ~KdeIdleTimeout();
  KdeIdleTimeout(const KdeIdleTimeout&) = delete;
  KdeIdleTimeout& operator=(const KdeIdleTimeout&) = delete;

  void SimulateActivity();

 private:
  org_kde_kwin_idle_timeout* timeout_;
  std::function<void(IdleEvent)> report_;
};

}  // namespace sq::idle
