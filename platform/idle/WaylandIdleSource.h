// The compositor's idle notifications: ext-idle-notify-v1 where it is offered, else
// org_kde_kwin_idle, on the first seat.
#pragma once

#include <wayland-client.h>

#include <memory>
#include <string>

#include "platform/idle/ExtIdleNotification.h"
#include "platform/idle/IdleSource.h"
#include "platform/idle/KdeIdleTimeout.h"

namespace sq::idle {

class WaylandIdleSource final : public IdleSource {
 public:
  // Nothing, with what is missing in `missing`, without a compositor, a seat or either
  // protocol.
  static std::unique_ptr<WaylandIdleSource> Open(Millis delay, std::string& missing);
  ~WaylandIdleSource() override;

  int Fd() const override { return wl_display_get_fd(display_); }
  bool Prepare(std::vector<IdleEvent>& events) override;
  bool Dispatch(short revents, Millis now, std::vector<IdleEvent>& events) override;
  void SimulateActivity() override;
  std::string GoneLine() const override { return "the Wayland compositor has gone; the idle watcher ends"; }
  // The protocol it uses.
  const char* Protocol() const;

 private:
  explicit WaylandIdleSource(wl_display* display) : display_(display) {}
  static void OnGlobal(void* self, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  ext_idle_notifier_v1* notifier_ = nullptr;
  org_kde_kwin_idle* kdeIdle_ = nullptr;
  std::unique_ptr<ExtIdleNotification> notification_;
  std::unique_ptr<KdeIdleTimeout> kdeTimeout_;
  std::vector<IdleEvent> pending_;
};

}  // namespace sq::idle
