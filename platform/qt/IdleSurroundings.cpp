// The probes behind the idle row's note: X11 properties and timers over Qt's own xcb
// connection, one bus question, gsettings, and KDE's file.
#include "platform/qt/IdleSurroundings.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/dpms.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

#include "platform/idle/Bus.h"
#include "platform/linux/XcbReply.h"

namespace sq::qt {
namespace {

using linux::XcbReply;

// Bounds each wait on the gsettings process. The timeout path waits twice, so a hung tool can hold
// the caller for about 6 seconds.
constexpr int kToolWaitMs = 3000;

// Whether XDG_CURRENT_DESKTOP (a colon-separated list) names `desktop`.
bool DesktopIs(std::string_view desktop) {
  const char* current = std::getenv("XDG_CURRENT_DESKTOP");
  std::string_view list = current != nullptr ? current : "";
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    // Whole entries are compared, case included: "ubuntu:GNOME" matches "GNOME" on the second
    // pass, while "GNOME-Classic" does not. Without a colon, substr takes all that is left.
    if (list.substr(0, colon) == desktop) return true;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return false;
}

// Null unless Qt runs on its xcb platform. The connection stays Qt's, so callers must not
// disconnect it.
xcb_connection_t* QtXcbConnection() {
  auto* app = qGuiApp;
  if (app == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// xscreensaver's daemon marks the root window while it runs.
bool XscreensaverRuns(xcb_connection_t* connection, xcb_window_t root) {
  static constexpr std::string_view kName = "_SCREENSAVER_VERSION";
  // The 1 means "only if it exists": the probe creates no atom, and a name nobody has interned
  // comes back as XCB_ATOM_NONE.
  const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, kName.size(), kName.data()), nullptr));
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  // A length of 0 fetches no data, as the type alone answers the question: it is XCB_ATOM_NONE
  // when the root window lacks the property.
  const XcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
  return property && property->type != XCB_ATOM_NONE;
}

void AddX11Timeouts(xcb_connection_t* connection, std::vector<DesktopTimeout>& timeouts) {
  const XcbReply<xcb_get_screen_saver_reply_t> saver(
      xcb_get_screen_saver_reply(connection, xcb_get_screen_saver(connection), nullptr));
  // A time of 0, which is how X reports a disabled timer, is passed on unfiltered.
  if (saver) timeouts.push_back({saver->timeout, true});
  const xcb_query_extension_reply_t* dpms = xcb_get_extension_data(connection, &xcb_dpms_id);
  // This check has to precede the DPMS requests: xcb shuts down a connection that sends a request
  // for an absent extension, and this one carries Qt's own traffic.
  if (dpms == nullptr || dpms->present == 0) return;
  const XcbReply<xcb_dpms_info_reply_t> info(xcb_dpms_info_reply(connection, xcb_dpms_info(connection), nullptr));
  // With DPMS switched off the server still reports its stored times, though they blank nothing,
  // so they are left out.
  if (!info || info->state == 0) return;
  const XcbReply<xcb_dpms_get_timeouts_reply_t> times(
      xcb_dpms_get_timeouts_reply(connection, xcb_dpms_get_timeouts(connection), nullptr));
  if (!times) return;
  for (int seconds : {times->standby_timeout, times->suspend_timeout, times->off_timeout}) {
    timeouts.push_back({seconds, false});
  }
}

bool MateScreensaverRuns() {
  const std::unique_ptr<idle::Bus> bus = idle::Bus::OpenSession();
  if (!bus) return false;
  // The question goes to the bus itself, so asking does not start the screen saver's service.
  const idle::MessageRef reply = bus->Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "NameHasOwner", [](sd_bus_message* call) {
                                      return sd_bus_message_append(call, "s", "org.mate.ScreenSaver");
                                    });
  // sd-bus stores a "b" in an int; a bool here would be overrun.
  int owned = 0;
  if (reply && sd_bus_message_read(reply.Get(), "b", &owned) < 0) owned = 0;
  return owned != 0;
}

std::optional<DesktopTimeout> GnomeIdleDelay() {
  QProcess gsettings;
  gsettings.start(QStringLiteral("gsettings"),
                  {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.session"), QStringLiteral("idle-delay")});
  // Also false when gsettings could not be started, for instance because it is not installed.
  if (!gsettings.waitForFinished(kToolWaitMs)) {
    gsettings.kill();
    gsettings.waitForFinished(kToolWaitMs);
    return std::nullopt;
  }
  if (gsettings.exitStatus() != QProcess::NormalExit || gsettings.exitCode() != 0) return std::nullopt;
  return ReadGsettingsDelay(gsettings.readAllStandardOutput().toStdString());
}

std::optional<DesktopTimeout> KdeScreenOffTime() {
  QFile file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
             QStringLiteral("/powermanagementprofilesrc"));
  // A profile file is a few hundred bytes; more is not one.
  constexpr qint64 kMostRead = 1 << 16;
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // At most 65536 bytes are parsed; a longer file is cut there rather than refused.
  return ReadKdeScreenOffTime(file.read(kMostRead).toStdString());
}

}  // namespace

// Runs synchronously, and a probe that fails simply adds nothing. Without an X11 connection the
// bus and desktop probes still run.
IdleSurroundings ProbeIdleSurroundings() {
  IdleSurroundings found;
  if (xcb_connection_t* connection = QtXcbConnection()) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen != nullptr && XscreensaverRuns(connection, screen->root)) found.other = OtherSaver::Xscreensaver;
    AddX11Timeouts(connection, found.timeouts);
  }
  // Xscreensaver takes precedence: the bus is asked only when its mark was not found.
  if (found.other == OtherSaver::None && MateScreensaverRuns()) found.other = OtherSaver::MateScreensaver;
  if (DesktopIs("GNOME")) {
    if (const std::optional<DesktopTimeout> delay = GnomeIdleDelay()) found.timeouts.push_back(*delay);
  }
  if (DesktopIs("KDE")) {
    if (const std::optional<DesktopTimeout> off = KdeScreenOffTime()) found.timeouts.push_back(*off);
  }
  return found;
}

}  // namespace sq::qt
