#!/usr/bin/python3
"""Another program's window for the Wayland tests: a GTK 3 window all red (ff0000) on
the compositor of WAYLAND_DISPLAY, full screen with --fullscreen, else 300x200. It
stays until it is ended. Debian's python3, for which python3-gi and gir1.2-gtk-3.0 are
installed."""
import os
import sys

import gi

# GTK opens its display when it is imported: the backend and the versions come first.
os.environ["GDK_BACKEND"] = "wayland"
gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def main(fullscreen):
    style = Gtk.CssProvider()
    style.load_from_data(b"window { background: #ff0000; }")
    Gtk.StyleContext.add_provider_for_screen(Gdk.Screen.get_default(), style, Gtk.STYLE_PROVIDER_PRIORITY_USER)
    window = Gtk.Window(title="another program")
    window.set_default_size(300, 200)
    if fullscreen:
        window.fullscreen()
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main("--fullscreen" in sys.argv[1:])
