#!/usr/bin/python3
"""The GNOME tests' keyboard and pointer: one remote-desktop session of mutter's
(org.gnome.Mutter.RemoteDesktop on the session bus), whose devices are made when this
starts, before the saver does, as on a desktop. It reads commands from its standard
input, one a line:
    key KEYSYM      presses and releases a key (an X keysym, in decimal; 97 is a)
    move DX DY      moves the pointer by (DX, DY)
    click [BUTTON]  presses and releases a button (Linux code; 272 the left one)
It says "ready" on its standard output once the devices exist, and "ok" for each
command once mutter has it. Exit code 0 at the end of the input, 1 when mutter does not
answer, 2 for a bad command."""
import sys

import dbus

LEFT_BUTTON = 272
# A key that types nothing, for making the keyboard device.
SHIFT_L = 0xFFE1


def main():
    bus = dbus.SessionBus()
    desktop = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"),
                             "org.gnome.Mutter.RemoteDesktop")
    session = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", desktop.CreateSession()),
                             "org.gnome.Mutter.RemoteDesktop.Session")
    session.Start()
    # A session's first event of each kind only makes its device: make both now.
    session.NotifyKeyboardKeysym(dbus.UInt32(SHIFT_L), True)
    session.NotifyKeyboardKeysym(dbus.UInt32(SHIFT_L), False)
    session.NotifyPointerMotionRelative(0.0, 0.0)
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if len(words) == 2 and words[0] == "key":
            session.NotifyKeyboardKeysym(dbus.UInt32(int(words[1])), True)
            session.NotifyKeyboardKeysym(dbus.UInt32(int(words[1])), False)
        elif len(words) == 3 and words[0] == "move":
            session.NotifyPointerMotionRelative(float(words[1]), float(words[2]))
        elif len(words) in (1, 2) and words[0] == "click":
            button = dbus.Int32(int(words[1]) if len(words) == 2 else LEFT_BUTTON)
            session.NotifyPointerButton(button, True)
            session.NotifyPointerButton(button, False)
        else:
            print(f"gnome_input.py: not a command: {line.strip()}", file=sys.stderr)
            return 2
        print("ok", flush=True)
    session.Stop()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except dbus.DBusException as error:
        sys.exit(f"gnome_input.py: {error.get_dbus_message()}")
