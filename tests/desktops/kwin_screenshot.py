#!/usr/bin/python3
"""Writes one output of a KWin session as a binary PPM picture:
    kwin_screenshot.py OUTPUT FILE
(with Debian's python3, which has python3-dbus) through org.kde.KWin.ScreenShot2.CaptureScreen on the session bus (KWin must run with
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1). KWin writes the raw pixels into a pipe we
pass and answers with their format, width, height and stride. Exit code 1, with a
line, when KWin does not answer or the picture is not 32-bit."""
import os
import sys
import threading

import dbus

# QImage formats of 32 bits a pixel, stored B, G, R, A on little-endian machines.
QIMAGE_32_BIT_FORMATS = {4, 5, 6}


def capture(output):
    bus = dbus.SessionBus()
    screenshot = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                                "org.kde.KWin.ScreenShot2")
    read_end, write_end = os.pipe()
    chunks = []

    # KWin writes after its answer: read at the same time, or a full pipe stops it.
    def read_all():
        with os.fdopen(read_end, "rb") as pipe:
            chunks.append(pipe.read())

    reader = threading.Thread(target=read_all)
    reader.start()
    try:
        info = screenshot.CaptureScreen(output, {"native-resolution": True}, dbus.types.UnixFd(write_end),
                                        timeout=10)
    finally:
        os.close(write_end)
    reader.join(timeout=10)
    if reader.is_alive():
        sys.exit("kwin_screenshot.py: KWin did not finish writing the picture")
    return info, chunks[0]


def main(output, path):
    try:
        info, data = capture(output)
    except dbus.DBusException as error:
        sys.exit(f"kwin_screenshot.py: {error.get_dbus_message()}")
    width, height, stride = int(info["width"]), int(info["height"]), int(info["stride"])
    if int(info["format"]) not in QIMAGE_32_BIT_FORMATS or len(data) < stride * height:
        sys.exit(f"kwin_screenshot.py: unexpected picture {dict(info)}, {len(data)} bytes")
    rows = []
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        rows.append(bytes(rgb))
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(b"".join(rows))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
