// The saver's own window in a foreign X11 window, through Qt's xcb connection.
#include "platform/qt/ChildWindow.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/qt/Xcb.h"

namespace sq::qt {

ChildWindow::ChildWindow(std::function<void()> exposed) : exposed_(std::move(exposed)) {}

ChildWindow::~ChildWindow() {
  if (id_ == 0) return;
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
  // Checked, so that a window the parent's end already took along is no error in Qt's queue.
  if (xcb_connection_t* c = QtXcbConnection()) std::free(xcb_request_check(c, xcb_destroy_window_checked(c, id_)));
}

bool ChildWindow::Create(std::uint32_t parent, QSize size) {
  xcb_connection_t* c = QtXcbConnection();
  if (c == nullptr || parent == 0) return false;
  const std::uint32_t id = xcb_generate_id(c);
  // No background, so that nothing flashes before the first frame; override-redirect,
  // so that no window manager takes it over where the parent is the root window; only
  // exposures: input goes on to the parent, as to a window transparent for input.
  const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 1, XCB_EVENT_MASK_EXPOSURE};
  const XcbReply<xcb_generic_error_t> error(xcb_request_check(
      c, xcb_create_window_checked(c, XCB_COPY_FROM_PARENT, id, parent, 0, 0,
                                   static_cast<std::uint16_t>(std::clamp(size.width(), 1, 32767)),
                                   static_cast<std::uint16_t>(std::clamp(size.height(), 1, 32767)), 0,
                                   XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                                   XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values)));
  if (error) return false;
  id_ = id;
  QCoreApplication::instance()->installNativeEventFilter(this);
  return true;
}

void ChildWindow::Show() {
  xcb_connection_t* c = QtXcbConnection();
  if (c == nullptr || id_ == 0) return;
  xcb_map_window(c, id_);
  xcb_flush(c);
}

bool ChildWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_EXPOSE) return false;
  const auto* expose = static_cast<const xcb_expose_event_t*>(message);
  // The last of a run of exposures: the whole frame is shown once for all of them.
  if (expose->window == id_ && expose->count == 0 && exposed_) exposed_();
  return expose->window == id_;
}

}  // namespace sq::qt
