// Map and visibility events on an X connection of the watcher's own, and the monitor's
// power (platform/linux/X11MonitorPower).
#include "platform/qt/X11Visibility.h"


#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/linux/X11MonitorPower.h"
#include "platform/qt/Xcb.h"

namespace sq::qt {

namespace {

// Slow enough to cost nothing while the monitor sleeps; a monitor waking takes longer.
constexpr int kMonitorPollMs = 1000;

}  // namespace

X11Visibility::X11Visibility() {
  monitorPoll_.setInterval(kMonitorPollMs);
  connect(&monitorPoll_, &QTimer::timeout, this, [this] { PollMonitor(); });
}

X11Visibility::~X11Visibility() {
  notifier_.reset();
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

void X11Visibility::ReportTo(std::function<void(bool visible)> changed) {
  changed_ = std::move(changed);
  if (changed_) changed_(visible_);
}

bool X11Visibility::Connect() {
  if (connection_ != nullptr) return xcb_connection_has_error(connection_) == 0;
  connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection_) != 0) return false;
  notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { ReadEvents(); });

  // The monitor is followed only where the server can turn it off.
  if (linux::X11MonitorPowerKnown(connection_)) {
    PollMonitor();
    monitorPoll_.start();
  }
  return true;
}

void X11Visibility::Follow(std::uint32_t window) {
  if (window == 0 || !Connect()) return;
  // Select first, then read the map state: a change after the reply comes as an event.
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_VISIBILITY_CHANGE;
  xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
  xcb_generic_error_t* error = nullptr;
  const XcbReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), &error));
  std::free(error);
  if (!attributes) return;
  followed_.push_back({window, attributes->map_state == XCB_MAP_STATE_VIEWABLE, false});
  // Events read while waiting for the reply wait in libxcb's queue, unseen by the notifier.
  ReadEvents();
}

void X11Visibility::ReadEvents() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    Handle(*event);
    std::free(event);
  }
  // A lost connection says nothing more: the saver stays as last seen.
  if (xcb_connection_has_error(connection_) != 0) {
    notifier_->setEnabled(false);
    monitorPoll_.stop();
  }
  Update();
}

X11Visibility::Followed* X11Visibility::Find(std::uint32_t window) {
  const auto it = std::find_if(followed_.begin(), followed_.end(), [window](const Followed& f) { return f.window == window; });
  return it != followed_.end() ? &*it : nullptr;
}

void X11Visibility::Handle(const xcb_generic_event_t& event) {
  switch (event.response_type & 0x7f) {
    case XCB_MAP_NOTIFY:
      if (Followed* f = Find(reinterpret_cast<const xcb_map_notify_event_t&>(event).window)) f->mapped = true;
      break;
    case XCB_UNMAP_NOTIFY:
      if (Followed* f = Find(reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window)) f->mapped = false;
      break;
    case XCB_VISIBILITY_NOTIFY: {
      const auto& visibility = reinterpret_cast<const xcb_visibility_notify_event_t&>(event);
      if (Followed* f = Find(visibility.window)) {
        // Only a viewable window gets one: it also says that its ancestors are mapped.
        f->mapped = true;
        f->covered = visibility.state == XCB_VISIBILITY_FULLY_OBSCURED;
      }
      break;
    }
    default:
      break;
  }
}

void X11Visibility::PollMonitor() {
  monitorOn_ = linux::X11MonitorOn(connection_);
  ReadEvents();
}

void X11Visibility::Update() {
  const bool visible = monitorOn_ && std::all_of(followed_.begin(), followed_.end(),
                                                  [](const Followed& f) { return f.mapped && !f.covered; });
  if (visible == visible_) return;
  visible_ = visible;
  if (changed_) changed_(visible);
}

}  // namespace sq::qt
