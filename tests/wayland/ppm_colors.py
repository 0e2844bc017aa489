#!/usr/bin/env python3
"""Prints the colours of a binary PPM picture (what grim -t ppm writes), one line each,
"RRGGBB COUNT", the most frequent first: the Wayland tests read outputs with it."""
import collections
import sys

from ppm import read_ppm


def main(path):
    _, _, pixels = read_ppm(path)
    counts = collections.Counter(pixels[i:i + 3] for i in range(0, len(pixels), 3))
    for rgb, count in counts.most_common():
        print(f"{rgb.hex()} {count}")


if __name__ == "__main__":
    main(sys.argv[1])
