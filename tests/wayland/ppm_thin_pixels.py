#!/usr/bin/env python3
"""Prints "WIDTH HEIGHT THIN" for a binary PPM picture (what grim -t ppm writes): THIN
counts the pixels that differ from both their neighbours across or from both above and
below, the marks of a line one pixel wide, up to ENOUGH when given (the count stops
there). A picture drawn at half the size and doubled by the compositor has none: each
of its pixels is one of a 2x2 block.
    ppm_thin_pixels.py FILE [ENOUGH]"""
import sys

from ppm import read_ppm


def main(path, enough):
    width, height, pixels = read_ppm(path)
    row = width * 3

    def at(x, y):
        i = y * row + x * 3
        return pixels[i:i + 3]

    thin = 0
    for y in range(1, height - 1):
        for x in range(1, width - 1):
            p = at(x, y)
            if (at(x - 1, y) != p and at(x + 1, y) != p) or (at(x, y - 1) != p and at(x, y + 1) != p):
                thin += 1
                if thin == enough:
                    print(width, height, thin)
                    return
    print(width, height, thin)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else -1)
