"""Reads a binary PPM picture (what grim -t ppm and the KWin screenshot script write)
for the tests' picture scripts."""
import sys


def read_ppm(path):
    """Returns (width, height, pixels): the pixels as bytes, R, G, B each, row by row."""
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
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[pos + 1:]
