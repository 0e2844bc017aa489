#!/usr/bin/python3
# Two applications on org.freedesktop.ScreenSaver: one takes inhibits until it is
# refused, which must be its 65th, with LimitsExceeded; the other still gets one, and
# the first gets one again once it released one. Ends with 1 and a line otherwise.
import sys

import dbus


def screensaver():
    bus = dbus.bus.BusConnection(dbus.bus.BUS_SESSION)
    return dbus.Interface(bus.get_object("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"),
                          "org.freedesktop.ScreenSaver")


greedy, other = screensaver(), screensaver()
cookies = []
try:
    while len(cookies) < 1000:
        cookies.append(greedy.Inhibit("greedy", "test"))
    sys.exit("1000 inhibits of one caller were granted")
except dbus.exceptions.DBusException as refusal:
    if refusal.get_dbus_name() != "org.freedesktop.DBus.Error.LimitsExceeded":
        sys.exit(f"inhibit {len(cookies) + 1} failed with {refusal.get_dbus_name()}")
if len(cookies) != 64:
    sys.exit(f"refused after {len(cookies)} inhibits, not 64")
other.Inhibit("other", "test")
greedy.UnInhibit(cookies[0])
greedy.Inhibit("greedy", "again, after one was released")
