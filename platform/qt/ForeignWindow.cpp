// Size and destruction of a foreign X11 window, through Qt's own xcb connection.
#include "platform/qt/ForeignWindow.h"

#include <QCoreApplication>

#include <cstdlib>
#include <utility>

#include "platform/qt/Xcb.h"

namespace sq::qt {

ForeignWindow::ForeignWindow(std::uint32_t id, std::function<void()> hostGone)
    : id_(id), hostGone_(std::move(hostGone)) {}

ForeignWindow::~ForeignWindow() {
  if (watching_ && QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ForeignWindow::Watch() {
  xcb_connection_t* c = QtXcbConnection();
  if (c == nullptr || id_ == 0) return false;

  // Errors come back here rather than to Qt's event queue, which would print them.
  xcb_generic_error_t* geometryError = nullptr;
  xcb_generic_error_t* attributesError = nullptr;
  const XcbReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, id_), &geometryError));
  const XcbReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id_), &attributesError));
  std::free(geometryError);
  std::free(attributesError);
  if (!geometry || !attributes) return false;
  size_ = QSize(geometry->width, geometry->height);

  // Event masks are kept per client: add ours to whatever this connection selected.
  const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  const XcbReply<xcb_generic_error_t> error(
      xcb_request_check(c, xcb_change_window_attributes_checked(c, id_, XCB_CW_EVENT_MASK, &mask)));
  if (error) return false;  // gone between the two requests

  QCoreApplication::instance()->installNativeEventFilter(this);
  watching_ = true;
  return true;
}

bool ForeignWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  if (destroyed->window == id_ && hostGone_) hostGone_();
  return false;
}

}  // namespace sq::qt
