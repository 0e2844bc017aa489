// MIT-SCREEN-SAVER's idle time behind X11IdleSource.
#include "platform/idle/X11IdleSource.h"

#include <xcb/screensaver.h>

#include <cstdlib>

namespace sq::idle {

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
  std::vector<IdleEvent> none;
  if (!source->Check(MonotonicNow(), none)) {
    missing = "the X display " + std::string(display) + " does not tell its idle time";
    return nullptr;
  }
  return source;
}

X11IdleSource::~X11IdleSource() { xcb_disconnect(connection_); }

int X11IdleSource::Fd() const { return xcb_get_file_descriptor(connection_); }

bool X11IdleSource::Prepare() { return xcb_flush(connection_) > 0 && !gone_; }

bool X11IdleSource::Check(Millis now, std::vector<IdleEvent>& events) {
  xcb_screensaver_query_info_reply_t* info =
      xcb_screensaver_query_info_reply(connection_, xcb_screensaver_query_info(connection_, root_), nullptr);
  if (info == nullptr) {
    gone_ = xcb_connection_has_error(connection_) != 0;
    // Asked again a delay later rather than at once, over and over.
    deadline_ = now + delay_;
    return false;
  }
  const Millis idleFor(info->ms_since_user_input);
  free(info);
  if (idleFor >= delay_) {
    deadline_.reset();
    if (!idle_) events.push_back(IdleEvent::Idle);
    idle_ = true;
    return true;
  }
  if (idle_) events.push_back(IdleEvent::Active);
  idle_ = false;
  deadline_ = now + (delay_ - idleFor);
  return true;
}

bool X11IdleSource::Dispatch(short, Millis now, std::vector<IdleEvent>& events) {
  // No events are asked for: whatever comes is read and dropped; an error is the end.
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) free(event);
  if (xcb_connection_has_error(connection_)) return false;
  if (deadline_ && now >= *deadline_ && !Check(now, events)) return !gone_;
  return true;
}

void X11IdleSource::Resync(Millis now, std::vector<IdleEvent>& events) { Check(now, events); }

}  // namespace sq::idle
