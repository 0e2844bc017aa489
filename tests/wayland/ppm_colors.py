#!/usr/bin/env python3
"""Prints the colours of a binary PPM picture (what grim -t ppm writes), one line each,
"RRGGBB COUNT", the most frequent first: the Wayland tests read outputs with it."""
import collections
import sys


def main(path):
    with open(path, "rb") as f:
        data = f.read()
    # Header: P6, width, height, maxval, each a whitespace-separated token.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pixels = data[pos + 1:]
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    counts = collections.Counter(pixels[i:i + 3] for i in range(0, len(pixels), 3))
    for rgb, count in counts.most_common():
        print(f"{rgb.hex()} {count}")


if __name__ == "__main__":
    main(sys.argv[1])
