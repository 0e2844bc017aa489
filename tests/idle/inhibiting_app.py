#!/usr/bin/python3
# An application that holds the saver off as a video player does: it asks
# org.freedesktop.ScreenSaver for an inhibit on PATH, prints its cookie, and then waits
# to be killed, never calling UnInhibit.
#   inhibiting_app.py PATH
import signal
import sys

import dbus

bus = dbus.SessionBus()
screensaver = dbus.Interface(bus.get_object("org.freedesktop.ScreenSaver", sys.argv[1]),
                             "org.freedesktop.ScreenSaver")
print(int(screensaver.Inhibit("inhibiting_app", "playing a video")), flush=True)
signal.pause()
