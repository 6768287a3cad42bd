#!/usr/bin/env python3
"""Draws the game's 256x256 icon (a dark hole with a light rim on green ground) as sinkhole.png.

Plain Python, no image library: run it after changing the picture and commit its output.
"""
import math
import struct
import zlib

SIZE = 256
GROUND = (92, 170, 84)
RIM = (235, 235, 220)
HOLE = (24, 22, 36)


def pixel(x, y):
    # Distance from the centre, a little squashed so the hole reads as seen from above at an angle.
    dx = (x + 0.5 - SIZE / 2) / (SIZE * 0.40)
    dy = (y + 0.5 - SIZE / 2) / (SIZE * 0.30)
    d = math.hypot(dx, dy)
    if d < 0.88:
        return HOLE
    if d < 1.0:
        return RIM
    return GROUND


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)  # no filter
        for x in range(SIZE):
            rows.extend(pixel(x, y))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open("sinkhole.png", "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
