// DPMSCapable and DPMSInfo.
#include "platform/linux/X11MonitorPower.h"

#include <xcb/dpms.h>

#include "platform/linux/XcbReply.h"

namespace sq::linux {

// Each function waits for the server's reply, and X11MonitorOn relies on this one having found
// DPMS first: libxcb shuts down a connection that sends requests of an absent extension.
bool X11MonitorPowerKnown(xcb_connection_t* connection) {
  // libxcb keeps this block cached and owns it, so it must not be freed.
  const xcb_query_extension_reply_t* dpms = xcb_get_extension_data(connection, &xcb_dpms_id);
  if (dpms == nullptr || dpms->present == 0) return false;
  const XcbReply<xcb_dpms_capable_reply_t> capable(
      xcb_dpms_capable_reply(connection, xcb_dpms_capable(connection), nullptr));
  return capable && capable->capable != 0;
}

bool X11MonitorOn(xcb_connection_t* connection) {
  const XcbReply<xcb_dpms_info_reply_t> info(xcb_dpms_info_reply(connection, xcb_dpms_info(connection), nullptr));
  return !info || info->state == 0 || info->power_level == XCB_DPMS_DPMS_MODE_ON;
}

}  // namespace sq::linux
