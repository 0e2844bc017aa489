#!/usr/bin/python3
# A client that floods org.freedesktop.ScreenSaver: it sends COUNT GetActive calls at
# once without waiting, makes the file SENT, then waits until each call has its answer
# or its error, and prints how many were answered.
#   flooding_client.py COUNT SENT
import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

count = int(sys.argv[1])
bus = dbus.SessionBus(mainloop=DBusGMainLoop())
screensaver = dbus.Interface(
    bus.get_object("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", introspect=False),
    "org.freedesktop.ScreenSaver")
loop = GLib.MainLoop()
settled = {"answered": 0, "failed": 0}


def settle(how):
    settled[how] += 1
    if settled["answered"] + settled["failed"] == count:
        loop.quit()


for _ in range(count):
    screensaver.GetActive(reply_handler=lambda _: settle("answered"), error_handler=lambda _: settle("failed"),
                          timeout=100)
bus.flush()
open(sys.argv[2], "w").close()
loop.run()
print(settled["answered"])
