// The X server's screen-saver timer and idle time behind X11IdleSource.
#include "platform/idle/X11IdleSource.h"

#include <xcb/screensaver.h>

#include <cstdlib>

#include "platform/linux/XcbReply.h"

namespace sq::idle {

namespace {

// SetScreenSaver's timeout is a signed 16-bit count of seconds.
constexpr std::int64_t kLongestServerTimeout = 32767;

std::int64_t DelaySeconds(Millis delay) { return (delay.count() + 999) / 1000; }

}  // namespace

std::unique_ptr<X11IdleSource> X11IdleSource::Open(Millis delay, std::string& missing) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    missing = "no X display ($DISPLAY is not set)";
    return nullptr;
  }
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(display, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    missing = "the X display " + std::string(display) + " does not answer";
    return nullptr;
  }
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
  if (extension == nullptr || !extension->present) {
    xcb_disconnect(connection);
    missing = "the X display " + std::string(display) + " has no MIT-SCREEN-SAVER extension";
    return nullptr;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  auto source = std::unique_ptr<X11IdleSource>(new X11IdleSource(connection, screens.data->root, delay));
  source->firstEvent_ = extension->first_event;
  source->serverTimer_ = DelaySeconds(delay) <= kLongestServerTimeout && source->TakeServerTimer();
  // A session already idle (the server's saver on) is told at the first turn of the loop.
  if (!source->Check(MonotonicNow(), source->pending_)) {
    missing = "the X display " + std::string(display) + " does not tell its idle time";
    return nullptr;
  }
  return source;
}

bool X11IdleSource::TakeServerTimer() {
  // The server's saver, when it turns on, maps this 1x1 input-only window instead of
  // blanking the screen: nothing shows, and our saver covers the screen after it.
  const xcb_void_cookie_t attributes = xcb_screensaver_set_attributes_checked(
      connection_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, 0, XCB_COPY_FROM_PARENT, 0, nullptr);
  if (linux::XcbReply<xcb_generic_error_t> refused{xcb_request_check(connection_, attributes)}) return false;
  const xcb_void_cookie_t select =
      xcb_screensaver_select_input_checked(connection_, root_, XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
  if (linux::XcbReply<xcb_generic_error_t> refused{xcb_request_check(connection_, select)}) {
    xcb_screensaver_unset_attributes(connection_, root_);
    return false;
  }
  KeepOurTimeout();
  return true;
}

bool X11IdleSource::KeepOurTimeout() {
  linux::XcbReply<xcb_get_screen_saver_reply_t> saver{
      xcb_get_screen_saver_reply(connection_, xcb_get_screen_saver(connection_), nullptr)};
  if (!saver || saver->timeout == 0) return false;
  const auto ours = static_cast<std::uint16_t>(DelaySeconds(delay_));
  if (saver->timeout == ours) return true;
  if (!foundTimeout_) foundTimeout_ = saver->timeout;
  xcb_set_screen_saver(connection_, static_cast<std::int16_t>(ours), static_cast<std::int16_t>(saver->interval),
                       saver->prefer_blanking, saver->allow_exposures);
  return true;
}

X11IdleSource::~X11IdleSource() {
  if (foundTimeout_ && !xcb_connection_has_error(connection_)) {
    linux::XcbReply<xcb_get_screen_saver_reply_t> saver{
        xcb_get_screen_saver_reply(connection_, xcb_get_screen_saver(connection_), nullptr)};
    if (saver && saver->timeout == DelaySeconds(delay_))
      xcb_set_screen_saver(connection_, static_cast<std::int16_t>(*foundTimeout_),
                           static_cast<std::int16_t>(saver->interval), saver->prefer_blanking, saver->allow_exposures);
    // Sent before the connection closes; the server handles it before the close.
    xcb_flush(connection_);
  }
  xcb_disconnect(connection_);
}

int X11IdleSource::Fd() const { return xcb_get_file_descriptor(connection_); }

bool X11IdleSource::Prepare(std::vector<IdleEvent>& events) {
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
  return xcb_flush(connection_) > 0 && !gone_;
}

void X11IdleSource::Report(bool idle, std::vector<IdleEvent>& events) {
  if (idle != idle_) events.push_back(idle ? IdleEvent::Idle : IdleEvent::Active);
  idle_ = idle;
}

bool X11IdleSource::Check(Millis now, std::vector<IdleEvent>& events) {
  linux::XcbReply<xcb_screensaver_query_info_reply_t> info{
      xcb_screensaver_query_info_reply(connection_, xcb_screensaver_query_info(connection_, root_), nullptr)};
  if (!info) {
    gone_ = xcb_connection_has_error(connection_) != 0;
    // Asked again a delay later rather than at once, over and over.
    deadline_ = now + delay_;
    return false;
  }
  const Millis idleFor(info->ms_since_user_input);
  if (serverTimer_ && info->state == XCB_SCREENSAVER_STATE_ON) {
    deadline_.reset();
    Report(true, events);
    return true;
  }
  if (idleFor < delay_) {
    Report(false, events);
    deadline_ = now + (delay_ - idleFor);
    return true;
  }
  if (!serverTimer_) {
    deadline_.reset();
    Report(true, events);
    return true;
  }
  // Idle for the delay, yet the server's saver is off: a client suspends it, `xset s
  // off` turned the timer off, or someone set another timeout (then ours goes back,
  // and the server's saver comes at once). Looked at again a delay later.
  Report(false, events);
  KeepOurTimeout();
  deadline_ = now + delay_;
  return true;
}

bool X11IdleSource::Dispatch(short, Millis now, std::vector<IdleEvent>& events) {
  while (linux::XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
    if ((event->response_type & 0x7f) != firstEvent_ + XCB_SCREENSAVER_NOTIFY) continue;
    const auto* notify = reinterpret_cast<const xcb_screensaver_notify_event_t*>(event.get());
    if (notify->state == XCB_SCREENSAVER_STATE_ON) {
      deadline_.reset();
      Report(true, events);
    } else if (notify->state == XCB_SCREENSAVER_STATE_OFF) {
      // Input (or a reset) turned the server's saver off: it counts from now.
      deadline_ = now + delay_;
      Report(false, events);
    }
  }
  if (xcb_connection_has_error(connection_)) return false;
  if (deadline_ && now >= *deadline_ && !Check(now, events)) return !gone_;
  return true;
}

void X11IdleSource::Resync(Millis now, std::vector<IdleEvent>& events) { Check(now, events); }

void X11IdleSource::SimulateActivity() {
  xcb_force_screen_saver(connection_, XCB_SCREEN_SAVER_RESET);
  xcb_flush(connection_);
}

}  // namespace sq::idle
