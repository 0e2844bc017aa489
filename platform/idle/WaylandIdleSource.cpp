// The Wayland connection, its globals and its read cycle behind WaylandIdleSource.
#include "platform/idle/WaylandIdleSource.h"

#include <poll.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

namespace sq::idle {

// Runs inside the first roundtrip of Open, and again from a later dispatch if the compositor
// announces more globals. The null checks keep the first global of each kind, so a second seat
// neither replaces nor leaks the one already bound.
void WaylandIdleSource::OnGlobal(void* self, wl_registry* registry, std::uint32_t name, const char* interface,
                                 std::uint32_t) {
  auto* source = static_cast<WaylandIdleSource*>(self);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && source->seat_ == nullptr) {
    source->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, ExtIdleNotification::kInterface) == 0 && source->notifier_ == nullptr) {
    source->notifier_ = ExtIdleNotification::Bind(registry, name);
  } else if (std::strcmp(interface, KdeIdleTimeout::kInterface) == 0 && source->kdeIdle_ == nullptr) {
    source->kdeIdle_ = KdeIdleTimeout::Bind(registry, name);
  }
}

std::unique_ptr<WaylandIdleSource> WaylandIdleSource::Open(Millis delay, std::string& missing) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') {
    missing = "no Wayland compositor ($WAYLAND_DISPLAY is not set)";
    return nullptr;
  }
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    missing = "the Wayland compositor " + std::string(name) + " does not answer";
    return nullptr;
  }
  // From here the source owns the display: each early return below disconnects it through the
  // destructor, which therefore has to cope with globals that were never bound.
  auto source = std::unique_ptr<WaylandIdleSource>(new WaylandIdleSource(display));
  // Static because libwayland keeps the pointer to the listener and does not copy the table.
  static const wl_registry_listener kListener = {.global = OnGlobal,
                                                 .global_remove = [](void*, wl_registry*, std::uint32_t) {}};
  source->registry_ = wl_display_get_registry(display);
  wl_registry_add_listener(source->registry_, &kListener, source.get());
  // The globals arrive during this roundtrip; before it seat_, notifier_ and kdeIdle_ are all
  // still null.
  if (wl_display_roundtrip(display) < 0) {
    missing = "the Wayland compositor " + std::string(name) + " does not answer";
    return nullptr;
  }
  if (source->seat_ == nullptr) {
    missing = "the Wayland compositor has no seat";
    return nullptr;
  }
  // The raw pointer holds because the source owns the objects that keep this callback and stays at
  // one heap address. Events are only queued here; Prepare and Dispatch hand them out.
  auto report = [raw = source.get()](IdleEvent event) { raw->pending_.push_back(event); };
  if (source->notifier_ != nullptr) {
    source->notification_ = std::make_unique<ExtIdleNotification>(source->notifier_, source->seat_, delay, report);
  } else if (source->kdeIdle_ != nullptr) {
    source->kdeTimeout_ = std::make_unique<KdeIdleTimeout>(source->kdeIdle_, source->seat_, delay, report);
  } else {
    missing = "the Wayland compositor offers neither ext-idle-notify-v1 nor org_kde_kwin_idle";
    return nullptr;
  }
  // Makes the compositor handle the requests just sent, so that a protocol error shows up now and
  // not in the loop. An idle event that comes with it lands in pending_.
  if (wl_display_roundtrip(display) < 0) {
    missing = "the Wayland compositor refused its idle notification";
    return nullptr;
  }
  return source;
}

WaylandIdleSource::~WaylandIdleSource() {
  // The notifications go before the notifier and seat they were made from, and the display goes
  // last, since every proxy belongs to it.
  notification_.reset();
  kdeTimeout_.reset();
  if (notifier_ != nullptr) ExtIdleNotification::Destroy(notifier_);
  if (kdeIdle_ != nullptr) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(kdeIdle_));
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

const char* WaylandIdleSource::Protocol() const {
  return notification_ ? ExtIdleNotification::kInterface : KdeIdleTimeout::kInterface;
}

// Success leaves a read prepared on the display, which the next Dispatch must finish by reading or
// cancelling.
bool WaylandIdleSource::Prepare(std::vector<IdleEvent>& events) {
  // Only an empty queue may be read into: what is queued is handled first. Events read
  // while opening (a roundtrip) wait in pending_ until now.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return false;
  }
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
  // EAGAIN means only that the socket is full: the unsent requests stay buffered for a later
  // flush. Any other error gives up the prepared read before returning.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display_);
    return false;
  }
  return true;
}

bool WaylandIdleSource::Dispatch(short revents, Millis, std::vector<IdleEvent>& events) {
  // A hang-up or error is read too, so that the lost connection comes back as a failure. A wake-up
  // for something else, with revents 0, cancels the read.
  if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    if (wl_display_read_events(display_) < 0) return false;
  } else {
    wl_display_cancel_read(display_);
  }
  // Reading only queues the events; this call runs the listeners, which fill pending_.
  if (wl_display_dispatch_pending(display_) < 0) return false;
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
  return true;
}

void WaylandIdleSource::SimulateActivity() {
  // Under ext-idle-notify-v1 kdeTimeout_ is empty and nothing is sent.
  if (kdeTimeout_) kdeTimeout_->SimulateActivity();
}

}  // namespace sq::idle
